import { useState } from "react";
import { CopyButton, Field } from "../core/ui";
import type { Desk, DeskTicket } from "./desk";
import type { AlertState } from "./inputs";
import { alertState, isTicketStatus, releaseLabel, TICKET_STATUSES, ticketTime } from "./labels";
import { scrubCredentials } from "../core/format";
import { updateRequest, type DeliveryRequest } from "./requests";
import { deploymentOf, releaseAfter } from "./tickets";

export interface TicketFormProps {
  id: string;
  ticket: DeskTicket;
  desk: Desk;
  alerts: readonly AlertState[];
  onSubmit: (body: DeliveryRequest) => void;
}

/** A ticket's prompt and what is known around it, and the form that moves it on. */
export function TicketForm({ id, ticket, desk, alerts, onSubmit }: TicketFormProps) {
  const [status, setStatus] = useState(isTicketStatus(ticket.status) ? ticket.status : "open");
  const [resolution, setResolution] = useState(ticket.resolution);
  const deployment = deploymentOf(ticket, desk.releases);
  const alert = ticket.alertId ? alerts.find((a) => a.id === ticket.alertId) : undefined;
  const after = releaseAfter(ticket, desk.releases);
  const meta = [ticket.id, ticketTime(ticket.at), deployment && releaseLabel(deployment)].filter(Boolean).join(" · ");
  const title = ticket.title || ticket.id;
  return (
    <form
      id={id}
      className="delivery-form"
      onSubmit={(event) => {
        event.preventDefault();
        onSubmit(updateRequest(ticket.id, status, resolution));
      }}
    >
      <div className="delivery-ticket-heading">
        <h3>{title}</h3>
        <CopyButton text={title} label="复制标题" />
      </div>
      <p className="delivery-small muted">{meta}</p>
      {ticket.prompt && (
        <pre className="delivery-prompt" role="region" aria-label="交接提示词" tabIndex={0}>
          {scrubCredentials(ticket.prompt)}
        </pre>
      )}
      {(alert || after) && (
        <p className="delivery-small muted delivery-links">
          {alert && <span>关联告警 · {alertState(alert.status)}</span>}
          {after && <span>故障后发布 · {releaseLabel(after)}</span>}
        </p>
      )}
      <Field label="处理状态">
        {(control) => (
          <select {...control} name="status" className="select" value={status} onChange={(event) => setStatus(event.target.value as typeof status)}>
            {TICKET_STATUSES.map((s) => (
              <option key={s.id} value={s.id}>
                {s.label}
              </option>
            ))}
          </select>
        )}
      </Field>
      <Field label="进度与验证结果">
        {(control) => (
          <textarea
            {...control}
            name="resolution"
            className="textarea"
            rows={4}
            placeholder="修复版本、回归测试和上线验证结果，结单时必填"
            value={resolution}
            onChange={(event) => setResolution(event.target.value)}
          />
        )}
      </Field>
    </form>
  );
}
