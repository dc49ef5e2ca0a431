import { MoreHorizontal, Plus, Search, X } from "lucide-react";
import { memo } from "react";
import { timeAgo } from "../core/format";
import { emptyListText, LIST_END, shownSessions, sizeText, titleOf } from "./session-list";
import type { SessionSummary } from "./types";

interface HistoryPaneProps {
  sessions: SessionSummary[];
  results: SessionSummary[] | null;
  search: string;
  /** Whether a next page of the entries shown exists. */
  more: boolean;
  loadingMore: boolean;
  selectedId: string | null;
  sending: boolean;
  narrow: boolean;
  popoverFor: string | null;
  onSelect: (id: string) => void;
  onNewSession: () => void;
  onSearch: (text: string) => void;
  onMore: () => void;
  onManage: (id: string, anchor: HTMLElement) => void;
  onClose: () => void;
}

/**
 * The session list with its search, next pages and the entry buttons that open the popover.
 * Memoised: it takes only the list's own state, so streamed text does not redraw it.
 */
export const HistoryPane = memo(function HistoryPane(p: HistoryPaneProps) {
  const { search, narrow, popoverFor, onSelect, onNewSession, onSearch, onMore, onManage, onClose, more } = p;
  const shown = shownSessions(p.sessions, p.results, search);
  return (
    <aside className="history" aria-label="历史会话">
      <div className="history-head">
        <h3>历史会话</h3>
        <button type="button" className="button small" disabled={p.sending} onClick={onNewSession}>
          <Plus size={14} aria-hidden /> 新会话
        </button>
        {narrow && (
          <button type="button" className="icon-button" aria-label="收起会话列表" title="收起会话列表" onClick={onClose}>
            <X size={16} aria-hidden />
          </button>
        )}
      </div>
      <label className="history-search">
        <Search size={14} aria-hidden />
        <input type="search" placeholder="搜索历史会话" aria-label="搜索历史会话" value={search} onChange={(e) => onSearch(e.target.value)} />
      </label>
      <div
        className="history-list"
        onScroll={(event) => {
          const el = event.currentTarget;
          if (more && el.scrollHeight - el.clientHeight - el.scrollTop <= LIST_END) onMore();
        }}
      >
        {shown.length === 0 ? (
          <p className="history-empty">{emptyListText(search)}</p>
        ) : (
          <ul>
            {shown.map((s) => {
              const title = titleOf(s);
              const when = s.updatedAt ?? s.createdAt;
              const meta = [when ? timeAgo(when) : "", sizeText(s)].filter(Boolean).join(" · ");
              const current = s.id === p.selectedId;
              return (
                <li key={s.id} className={current ? "current" : undefined}>
                  <button type="button" className="history-entry" aria-current={current ? "true" : undefined} onClick={() => onSelect(s.id)}>
                    <span className="history-title">{title}</span>
                    {meta && <span className="history-meta">{meta}</span>}
                  </button>
                  <button
                    type="button"
                    className="icon-button small history-manage"
                    aria-label={"管理会话 " + title}
                    title="重命名或删除"
                    aria-expanded={popoverFor === s.id}
                    aria-haspopup="dialog"
                    onClick={(e) => onManage(s.id, e.currentTarget)}
                  >
                    <MoreHorizontal size={15} aria-hidden />
                  </button>
                </li>
              );
            })}
          </ul>
        )}
        {more && shown.length > 0 && (
          <button type="button" className="button ghost history-more" disabled={p.loadingMore} onClick={onMore}>
            更多会话
          </button>
        )}
      </div>
    </aside>
  );
});
