import { Sparkles, X } from "lucide-react";
import { useEffect, useRef } from "react";

const GLOBAL_CHIPS = ["扫描本机 Docker", "哪些项目有异常？", "查看服务器负载"];
const PROJECT_CHIPS = ["查看当前项目的健康状况", "分析近 24 小时流量", "检查最近失败的任务"];

export interface AgentScope {
  projectId: string | null;
  projectName: string;
}

/** The conversation's welcome, until the conversation itself is built. */
function AgentWelcome({ projectId, projectName }: AgentScope) {
  const chips = projectId ? PROJECT_CHIPS : GLOBAL_CHIPS;
  return (
    <div className="agent-welcome">
      <span className="agent-welcome-icon">
        <Sparkles size={22} aria-hidden />
      </span>
      <h2>{projectName || "今天想查什么？"}</h2>
      <p>查看运行状况、定位异常，或告诉我需要接入哪个项目。</p>
      <div className="agent-chips">
        {chips.map((chip) => (
          <button key={chip} type="button" className="agent-chip" disabled>
            {chip}
          </button>
        ))}
      </div>
      <p className="agent-pending">Agent 对话建设中，完成后可在这里直接提问。</p>
    </div>
  );
}

/** The Agent panel sliding in from the right over a dimmed page. */
export function AgentDrawer({ scope, onClose }: { scope: AgentScope; onClose: () => void }) {
  const panel = useRef<HTMLElement>(null);
  const close = useRef(onClose);
  useEffect(() => {
    close.current = onClose;
  });
  useEffect(() => {
    const before = document.activeElement as HTMLElement | null;
    panel.current?.focus();
    const onKey = (event: KeyboardEvent) => {
      if (event.key === "Escape" && !event.defaultPrevented) close.current();
    };
    document.addEventListener("keydown", onKey);
    return () => {
      document.removeEventListener("keydown", onKey);
      before?.focus?.();
    };
  }, []);

  return (
    <div className="drawer-root">
      <div className="drawer-overlay" onClick={onClose} aria-hidden />
      <aside ref={panel} className="drawer" role="dialog" aria-modal="true" aria-label="Agent" tabIndex={-1}>
        <header className="drawer-head">
          <span className="drawer-title">
            <Sparkles size={16} aria-hidden /> Agent
          </span>
          <button type="button" className="icon-button" aria-label="关闭" title="关闭" onClick={onClose}>
            <X size={17} aria-hidden />
          </button>
        </header>
        <AgentWelcome key={scope.projectId ?? ""} {...scope} />
      </aside>
    </div>
  );
}
