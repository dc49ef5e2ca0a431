import { Ban, Code, Copy, ExternalLink, Link as LinkIcon, Pencil, Trash2 } from "lucide-react";
import { copyText } from "../../core/ui";
import { boardFacts, isShared, type SharedBoard } from "./board-record";
import { embedCode, shareLink, type LinkPlace } from "./share-link";

export interface BoardListItemProps {
  board: SharedBoard;
  place: LinkPlace;
  busy: boolean;
  onEdit: () => void;
  onOp: (op: "rotate" | "disable" | "delete") => void;
}

/** One board of the list with its sharing actions. */
export function BoardListItem({ board, place, busy, onEdit, onOp }: BoardListItemProps) {
  const shared = isShared(board);
  const link = shared ? shareLink(board, place) : null;
  return (
    <article className="panel board-item" aria-label={board.title || "未命名看板"}>
      <div className="board-item-head">
        <h2>{board.title || "未命名看板"}</h2>
        <span className={`pill ${shared ? "ok" : "unknown"}`}>{shared ? "分享中" : "未分享"}</span>
      </div>
      <p className="muted">{boardFacts(board)}</p>
      <div className="board-item-actions">
        {link && (
          <>
            <a className="button small" href={link} target="_blank" rel="noopener noreferrer" referrerPolicy="no-referrer">
              <ExternalLink size={15} aria-hidden />
              查看看板
            </a>
            <button type="button" className="button small" onClick={() => void copyText(link)}>
              <Copy size={15} aria-hidden />
              复制链接
            </button>
            <button type="button" className="button small" onClick={() => void copyText(embedCode(link))}>
              <Code size={15} aria-hidden />
              复制嵌入代码
            </button>
          </>
        )}
        <button type="button" className="button small" onClick={onEdit} disabled={busy}>
          <Pencil size={15} aria-hidden />
          编辑
        </button>
        {shared && (
          <>
            <button type="button" className="button small" onClick={() => onOp("rotate")} disabled={busy}>
              <LinkIcon size={15} aria-hidden />
              更换链接
            </button>
            <button type="button" className="button small" onClick={() => onOp("disable")} disabled={busy}>
              <Ban size={15} aria-hidden />
              停用
            </button>
          </>
        )}
        <button type="button" className="button small danger" onClick={() => onOp("delete")} disabled={busy}>
          <Trash2 size={15} aria-hidden />
          删除
        </button>
      </div>
    </article>
  );
}
