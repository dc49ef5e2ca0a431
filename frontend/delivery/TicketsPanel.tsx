import { ClipboardList, Copy } from "lucide-react";
import { Link } from "react-router-dom";
import { copyText, uniqueKeys } from "../core/ui";
import type { Desk } from "./desk";
import { ticketStatus } from "./labels";
import { scrubCredentials } from "../core/format";
import { ticketMeta, ticketPage } from "./tickets";

export const INVESTIGATION_DRAFT = "请只读排查这个项目最近的异常，核实关联仓库和故障版本，生成一份可交给 Codex 的故障工单。不要改生产环境。";

export interface TicketsPanelProps {
  desk: Desk;
  projectId: string;
  /** How many tickets show. */
  shown: number;
  onMore: () => void;
  onOpen: (id: string) => void;
}

/** "故障工单": the newest tickets, each with its prompt to copy for a coding agent. */
export function TicketsPanel({ desk, projectId, shown, onMore, onOpen }: TicketsPanelProps) {
  const { visible, more } = ticketPage(desk.tickets, shown);
  const keys = uniqueKeys(visible.map((t) => t.id));
  return (
    <section className="panel delivery-panel" aria-labelledby="delivery-tickets-title">
      <header className="panel-head">
        <h2 className="panel-title" id="delivery-tickets-title">
          <ClipboardList size={16} aria-hidden />
          故障工单
        </h2>
        <Link className="button small" to={`/projects/${encodeURIComponent(projectId)}/agent`} state={{ draft: INVESTIGATION_DRAFT }}>
          让 Agent 排查
        </Link>
      </header>
      {visible.length === 0 ? (
        <p className="delivery-empty muted">让 Agent 排查异常并生成工单，在这里复制提示词给 Codex。</p>
      ) : (
        <ul className="delivery-list">
          {visible.map((ticket, i) => {
            const status = ticketStatus(ticket.status);
            return (
              <li key={keys[i]} className="delivery-ticket">
                <div className="delivery-ticket-head">
                  <button type="button" className="link-button delivery-ticket-title" onClick={() => onOpen(ticket.id)}>
                    {ticket.title || ticket.id}
                  </button>
                  <span className={`pill delivery-status ${status.tone}`}>{status.label}</span>
                </div>
                <p className="delivery-small muted">{ticketMeta(ticket, desk.repos)}</p>
                {ticket.evidence && <p className="delivery-evidence">{ticket.evidence}</p>}
                <div className="delivery-ticket-actions">
                  <button type="button" className="button small" disabled={ticket.prompt === ""} onClick={() => void copyText(scrubCredentials(ticket.prompt))}>
                    <Copy size={13} aria-hidden />
                    复制给 Codex
                  </button>
                  <button type="button" className="button small ghost" onClick={() => onOpen(ticket.id)}>
                    查看详情
                  </button>
                </div>
              </li>
            );
          })}
        </ul>
      )}
      {more && (
        <button type="button" className="button small ghost delivery-more" onClick={onMore}>
          显示更多工单
        </button>
      )}
    </section>
  );
}
