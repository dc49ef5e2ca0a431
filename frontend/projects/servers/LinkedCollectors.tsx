import { StatusIcon } from "../../core/ui";
import type { LinkedCollector } from "./server-view";

export interface LinkedCollectorsProps {
  collectors: readonly LinkedCollector[];
  /** Opens the monitor detail of a docker collector. */
  onOpen: (collector: LinkedCollector) => void;
}

/** The collectors linked to a server, its own health collector aside, in a collapsed section. */
export function LinkedCollectors({ collectors, onOpen }: LinkedCollectorsProps) {
  const shown = collectors.filter((c) => c.type !== "server");
  if (shown.length === 0) return null;
  const troubled = shown.some((c) => c.status === "down" || c.status === "warn");
  return (
    <details className="linked-collectors">
      <summary>
        关联采集器 · {shown.length}
        {troubled && " · 有异常"}
      </summary>
      <ul>
        {shown.map((c, i) => {
          const docker = c.type === "docker";
          return (
            <li key={c.id || i}>
              <StatusIcon status={c.status} size={15} />
              <div className="linked-collector-text">
                {docker ? (
                  <button type="button" className="link-button" onClick={() => onOpen(c)}>
                    {c.name || c.id}
                  </button>
                ) : (
                  <span>{c.name || c.id}</span>
                )}
                {c.message && <span className="linked-collector-message">{c.message}</span>}
              </div>
              {docker && (
                <button type="button" className="button small" aria-label={"详情 · " + (c.name || c.id)} onClick={() => onOpen(c)}>
                  详情
                </button>
              )}
            </li>
          );
        })}
      </ul>
    </details>
  );
}
