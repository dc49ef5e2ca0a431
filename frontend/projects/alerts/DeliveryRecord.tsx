import { clockSeconds } from "../../core/format";
import { deliveryParts, deliverySummary, MESSAGE_ID_HINT, probeLine, type AlertView } from "./alert-view";

/**
 * The failed detection rounds and the fate of every notification, folded under the message.
 * Its open state is the browser's own; the row's key keeps it with its alert across refetches.
 */
export function DeliveryRecord({ alert }: { alert: AlertView }) {
  const summary = deliverySummary(alert);
  if (summary === null) return null;
  const rounds = probeLine(alert.probes, clockSeconds);
  return (
    <details className="delivery-record">
      <summary>{summary}</summary>
      <div className="delivery-body">
        {rounds !== null && <p className="delivery-rounds">{rounds}</p>}
        {alert.deliveries.length > 0 && (
          <ul className="delivery-lines">
            {alert.deliveries.map((d, i) => {
              const { notice, label, warn } = deliveryParts(d);
              return (
                <li key={i}>
                  <time>{clockSeconds(d.at)}</time>
                  {"\u3000"}
                  {notice}
                  {label !== "" && (
                    <>
                      {" · "}
                      <span className={warn ? "delivery-warn" : undefined}>{label}</span>
                    </>
                  )}
                  {d.messageId !== "" && (
                    <>
                      {" · 消息 ID "}
                      <code>{d.messageId}</code>
                    </>
                  )}
                </li>
              );
            })}
          </ul>
        )}
        {alert.deliveries.some((d) => d.messageId !== "") && <p className="delivery-hint">{MESSAGE_ID_HINT}</p>}
      </div>
    </details>
  );
}
