import { useQuery } from "@tanstack/react-query";
import { Bot } from "lucide-react";
import { useCallback, useMemo, useRef, useState } from "react";
import { Link } from "react-router-dom";
import { RequestError } from "../../core/api";
import { activeConnection, isDemo } from "../../core/connections";
import { PanelBoundary } from "../../core/ui";
import { readChoice, writeChoice } from "./choice-store";
import { DocumentsDialog } from "./DocumentsDialog";
import { serverBase } from "./documents";
import { ExternalSkeleton } from "./ExternalSkeleton";
import { KeyRail } from "./KeyRail";
import { KeyWorkspace } from "./KeyWorkspace";
import { chosenKey, newestFirst } from "./keys";
import { NewKeyDialog } from "./NewKeyDialog";
import { createKey, externalKeysQueryOptions, type NewKey } from "./requests";
import "./external.css";

type Notice = { kind: "info" | "error"; text: string } | null;

const failure = (error: unknown) => (error instanceof Error ? error.message : String(error));

/** Keys for external agents: the rail of keys, the chosen key's detail and the prompt to hand over. */
export default function ExternalAgentPage() {
  // The frame is rebuilt for another connection, so the one active now stays for this page's life.
  const [connection] = useState(activeConnection);
  const connectionId = connection?.id ?? "";
  const demo = isDemo(connection);
  const base = connection ? serverBase(connection) : "";

  const keys = useQuery(externalKeysQueryOptions(connectionId));
  const [stored, setStored] = useState(() => readChoice(connectionId));
  const [busy, setBusy] = useState(false);
  const busyNow = useRef(false);
  const [notice, setNotice] = useState<Notice>(null);
  const [creating, setCreating] = useState(false);
  const [documents, setDocuments] = useState(false);
  const [task, setTask] = useState("");

  const ordered = useMemo(() => newestFirst(keys.data?.keys ?? []), [keys.data]);
  const chosen = chosenKey(ordered, stored);
  const credentials = keys.data?.credentials ?? [];
  const reload = keys.refetch;

  const choose = useCallback(
    (id: string) => {
      writeChoice(connectionId, id);
      setStored(id);
    },
    [connectionId],
  );

  const run = useCallback(
    async (action: () => Promise<void>) => {
      if (busyNow.current) return;
      busyNow.current = true;
      setBusy(true);
      setNotice(null);
      try {
        await action();
      } catch (error) {
        setNotice({ kind: "error", text: failure(error) });
        void reload();
      } finally {
        busyNow.current = false;
        setBusy(false);
      }
    },
    [reload],
  );

  async function create(key: NewKey) {
    const id = await createKey(key);
    if (id) choose(id);
    setCreating(false);
    void reload();
  }

  async function revoked() {
    setNotice({ kind: "info", text: "已撤销当前 Agent SK" });
    await reload();
  }

  const data = keys.data;
  let body;
  if (data === undefined && keys.isError) {
    body =
      keys.error instanceof RequestError && keys.error.status === 404 ? (
        <div className="notice error xa-failed" role="alert">
          <p>当前服务端还没有外置 Agent 接口。</p>
          <Link className="button small" to="/settings">
            前往设置更新服务端
          </Link>
        </div>
      ) : (
        <div className="notice error xa-failed" role="alert">
          <p>{keys.error.message}</p>
          <button type="button" className="button small" onClick={() => void reload()}>
            重新加载
          </button>
        </div>
      );
  } else if (data === undefined) {
    body = <ExternalSkeleton />;
  } else {
    const nowMs = keys.dataUpdatedAt || Date.now();
    body = (
      <div className="xa-columns">
        <PanelBoundary resetKey={data}>
          <KeyRail keys={ordered} chosenId={chosen?.id ?? null} nowMs={nowMs} busy={busy} onChoose={choose} onNew={() => setCreating(true)} />
        </PanelBoundary>
        <PanelBoundary resetKey={chosen?.id ?? ""}>
          <KeyWorkspace
            key={chosen?.id ?? ""}
            agentKey={chosen}
            credentials={credentials}
            base={base}
            nowMs={nowMs}
            busy={busy}
            run={run}
            task={task}
            onTask={setTask}
            onRevoked={revoked}
            onDocuments={() => setDocuments(true)}
          />
        </PanelBoundary>
      </div>
    );
  }

  return (
    <div className="page xa-page">
      <header className="page-heading">
        <div>
          <p className="eyebrow">
            <Bot size={14} aria-hidden />
            Agent
          </p>
          <h1 className="page-title">外置 Agent</h1>
          <p className="muted">把专属提示词交给 Agent，让它接入项目、维护图表或检查服务状态。</p>
        </div>
      </header>
      {demo && <p className="notice">演示模式下的 SK 仅供预览，无法访问真实服务器。</p>}
      {notice && (
        <p className={`notice${notice.kind === "error" ? " error" : ""}`} role={notice.kind === "error" ? "alert" : "status"}>
          {notice.text}
        </p>
      )}
      {data !== undefined && keys.isError && (
        // A failed background read keeps the keys, the detail and any open dialog as they were.
        <p className="notice error xa-stale" role="status">
          {keys.error.message}
        </p>
      )}
      {body}
      {creating && <NewKeyDialog credentials={credentials} onCreate={create} onClose={() => setCreating(false)} />}
      {documents && <DocumentsDialog base={base} scope={chosen?.scope ?? null} demo={demo} onClose={() => setDocuments(false)} />}
    </div>
  );
}
