import { History, Maximize2, Minimize2, Plus, RefreshCw, X } from "lucide-react";
import { memo } from "react";

interface ChatHeadProps {
  title: string;
  status: string;
  narrow: boolean;
  historyOpen: boolean;
  sending: boolean;
  full: boolean;
  onSync: () => void;
  onToggleHistory: () => void;
  onNewSession: () => void;
  /** In the drawer: the close action, shown instead of the full-screen toggle. */
  onClose?: () => void;
  onToggleFull: () => void;
}

/** The title, the status line and the head buttons; memoised, as its props change seldom. */
export const ChatHead = memo(function ChatHead(p: ChatHeadProps) {
  return (
    <header className="chat-head">
      <div className="chat-head-text">
        <h2 className="chat-title">{p.title}</h2>
        <p className="chat-status">{p.status}</p>
      </div>
      <div className="chat-head-buttons">
        <button type="button" className="icon-button" aria-label="同步会话" title="同步会话" disabled={p.sending} onClick={p.onSync}>
          <RefreshCw size={16} aria-hidden />
        </button>
        {p.narrow && (
          <>
            <button
              type="button"
              className="icon-button"
              aria-label={p.historyOpen ? "收起历史会话" : "打开历史会话"}
              title="历史"
              aria-expanded={p.historyOpen}
              onClick={p.onToggleHistory}
            >
              <History size={16} aria-hidden />
            </button>
            <button type="button" className="icon-button" aria-label="新建会话" title="新建会话" disabled={p.sending} onClick={p.onNewSession}>
              <Plus size={17} aria-hidden />
            </button>
          </>
        )}
        {p.onClose ? (
          <button type="button" className="icon-button" aria-label="关闭" title="关闭" onClick={p.onClose}>
            <X size={17} aria-hidden />
          </button>
        ) : (
          <button type="button" className="icon-button" aria-label={p.full ? "退出全屏" : "全屏"} title={p.full ? "退出全屏" : "全屏"} onClick={p.onToggleFull}>
            {p.full ? <Minimize2 size={16} aria-hidden /> : <Maximize2 size={16} aria-hidden />}
          </button>
        )}
      </div>
    </header>
  );
});
