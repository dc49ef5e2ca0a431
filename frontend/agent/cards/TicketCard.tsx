import { ClipboardCopy, Ticket as TicketIcon } from "lucide-react";
import { Link } from "react-router-dom";
import { scrubCredentials } from "../../core/format";
import { copyText } from "../../core/ui";
import { ticketHref, type Ticket } from "./ticket";

/** A fault ticket the Agent filed: a link to it on the delivery page and its hand-over prompt to copy. */
export function TicketCard({ ticket }: { ticket: Ticket }) {
  return (
    <div className="ticket-card">
      <TicketIcon size={18} className="ticket-icon" aria-hidden />
      <Link className="ticket-link" to={ticketHref(ticket)}>
        <span className="ticket-note">已生成故障工单 · 查看详情</span>
        {ticket.title && <strong className="ticket-title">{ticket.title}</strong>}
      </Link>
      <button type="button" className="button primary small" onClick={() => void copyText(scrubCredentials(ticket.prompt))}>
        <ClipboardCopy size={14} aria-hidden /> 复制给 Codex
      </button>
    </div>
  );
}
