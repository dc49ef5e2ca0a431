import { PanelsTopLeft, Plus } from "lucide-react";
import { useRef, useState } from "react";
import { activeConnection } from "../../core/connections";
import { refresh } from "../../core/query";
import { toast } from "../../core/toast/notify";
import { EmptyState, ListSkeleton } from "../../core/ui";
import { boardOf, newBoard, type SharedBoard } from "./board-record";
import { BoardEditor } from "./BoardEditor";
import { BoardListItem } from "./BoardListItem";
import { postBoards, useSharedBoards, type BoardOp } from "./queries";
import type { LinkPlace } from "./share-link";
import "./boards.css";

const ASK: Record<"rotate" | "disable" | "delete", string> = { rotate: "更换链接", disable: "停止分享", delete: "删除看板" };

const errorText = (err: unknown) => (err instanceof Error && err.message ? err.message : "操作失败");

/** The shared boards of the active server: the list with its sharing actions, and the editor. */
export function BoardsPage() {
  const connection = activeConnection();
  const connectionId = connection?.id ?? "";
  const demo = connection?.kind === "demo";
  const place: LinkPlace = { serverUrl: demo ? "" : (connection?.url ?? ""), demo, pageOrigin: window.location.origin };
  const boards = useSharedBoards(connectionId);
  const [editing, setEditing] = useState<SharedBoard | null>(null);
  const [busy, setBusy] = useState(false);
  const running = useRef(false);

  async function run(body: BoardOp, done: string, closeEditor: boolean) {
    // One operation at a time: a second click while one runs does nothing.
    if (running.current) return;
    running.current = true;
    setBusy(true);
    try {
      await postBoards(body);
      await refresh("shared-boards");
      if (closeEditor) setEditing(null);
      toast(done);
    } catch (err) {
      toast(errorText(err), "error");
    } finally {
      running.current = false;
      setBusy(false);
    }
  }

  const onOp = (board: SharedBoard, op: "rotate" | "disable" | "delete") => {
    if (running.current) return;
    if (!window.confirm(`${ASK[op]}「${board.title}」？原链接将失效。`)) return;
    void run({ op, id: board.id }, "已更新看板", false);
  };

  if (editing) {
    return (
      <div className="page boards-page">
        <BoardEditor
          key={editing.id || "new"}
          initial={editing}
          busy={busy}
          onClose={() => setEditing(null)}
          onSave={(board) => void run({ op: "save", board }, "已保存看板", true)}
        />
      </div>
    );
  }

  let body;
  if (boards.isPending) body = <ListSkeleton rows={3} />;
  else if (boards.isError) body = <div className="notice error">{boards.error.message}</div>;
  else if (boards.data.length === 0)
    body = (
      <div className="panel">
        <EmptyState icon={PanelsTopLeft} title="还没有看板。新建后可以选择项目架构、服务器、可用性历史和业务日志。" />
      </div>
    );
  else
    body = (
      <div className="board-list">
        {boards.data.map((board, i) => (
          <BoardListItem key={board.id || i} board={board} place={place} busy={busy} onEdit={() => setEditing(boardOf(board))} onOp={(op) => onOp(board, op)} />
        ))}
      </div>
    );

  return (
    <div className="page boards-page">
      <header className="page-heading">
        <div>
          <h1 className="page-title">看板</h1>
          <p className="muted">{demo ? "演示看板仅在本浏览器内可用" : "通过免登录链接查看运行状态，或嵌入管理后台"}</p>
        </div>
        <button type="button" className="button primary" onClick={() => setEditing(newBoard())}>
          <Plus size={15} aria-hidden />
          新建看板
        </button>
      </header>
      {body}
    </div>
  );
}
