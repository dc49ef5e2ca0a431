import { timeAgo } from "../../core/format";
import { StatusPill } from "../../core/ui";
import { matchedContainerOf } from "./readings";
import { isHost } from "./history-series";

const text = (v: unknown) => (typeof v === "string" ? v : "");

/** Status, where the collector runs and when it last sampled; for a container the name it matched. */
export function MonitorMeta({ history }: { history: Readonly<Record<string, unknown>> }) {
  const where = [history.host, history.project, history.container].map(text).filter(Boolean).join(" · ");
  const matched = isHost(history.type) ? "" : matchedContainerOf(history.lastData);
  return (
    <div className="monitor-meta">
      <div className="monitor-meta-line">
        <StatusPill status={text(history.status) || "unknown"} />
        {where && <span>{where}</span>}
        <span className="muted">{timeAgo(text(history.lastRun) || null)}采样</span>
      </div>
      {matched && (
        <div className="monitor-meta-line muted">
          本次匹配 <span className="mono">{matched}</span>
        </div>
      )}
    </div>
  );
}
