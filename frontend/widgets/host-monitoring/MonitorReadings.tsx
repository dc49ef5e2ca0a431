import { formatNumber } from "../../core/format";
import { ContainerReadings } from "./ContainerReadings";
import { isHost } from "./history-series";
import { reading } from "./readings";
import { ServerUsage } from "./ServerUsage";

/** "内存 1,320 MB", "运行 221 小时", "进程 37", "重启 0 次": only the facts the container reported. */
export function containerFacts(values: unknown): string[] {
  const facts: [string, string, string][] = [
    ["内存 ", "mem_mb", " MB"],
    ["运行 ", "uptime_h", " 小时"],
    ["进程 ", "pids", ""],
    ["重启 ", "restarts", " 次"],
  ];
  return facts.flatMap(([name, key, unit]) => {
    const v = reading(values, key);
    return v === undefined ? [] : [name + formatNumber(v) + unit];
  });
}

/** A host's memory and storage, or a container's meters and facts. */
export function MonitorReadings({ history }: { history: Readonly<Record<string, unknown>> }) {
  if (isHost(history.type)) {
    const projectId = typeof history.projectId === "string" ? history.projectId : "";
    const project = typeof history.project === "string" ? history.project : "";
    const names = projectId && project ? { [projectId]: project } : undefined;
    return <ServerUsage collector={history} projectNames={names} compact />;
  }
  const facts = containerFacts(history.lastValues);
  return (
    <div className="monitor-readings">
      <ContainerReadings values={history.lastValues} />
      {facts.length > 0 && (
        <div className="container-facts">
          {facts.map((f) => (
            <span key={f}>{f}</span>
          ))}
        </div>
      )}
    </div>
  );
}
