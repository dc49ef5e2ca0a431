import { Clock } from "lucide-react";
import { formatNumber } from "../../core/format";
import { StatusPill } from "../../core/ui";
import { logPage } from "./monitor-state";
import { readingOf } from "./number-text";

const pad = (n: number) => String(n).padStart(2, "0");

/** "3/10 14:17:42" in local time; "" for a time that does not parse. */
export function logTime(at: unknown): string {
  const ms = typeof at === "string" ? Date.parse(at) : typeof at === "number" ? at * 1000 : NaN;
  if (!Number.isFinite(ms)) return "";
  const d = new Date(ms);
  return `${d.getMonth() + 1}/${d.getDate()} ${pad(d.getHours())}:${pad(d.getMinutes())}:${pad(d.getSeconds())}`;
}

type LogEntry = Record<string, unknown>;

const text = (v: unknown) => (typeof v === "string" ? v : "");

/** The collection log, newest first, one page of 12 at a time. */
export function CollectionLog({ logs, visible, onMore }: { logs: unknown; visible: number; onMore: () => void }) {
  const entries = Array.isArray(logs) ? logs.filter((l): l is LogEntry => typeof l === "object" && l !== null) : [];
  const { shown, more } = logPage(entries, visible);
  return (
    <section className="collection-log" aria-label="采集日志">
      <h3>
        <Clock size={14} aria-hidden /> 采集日志 <small>最近 {entries.length} 条</small>
      </h3>
      {entries.length === 0 ? (
        <p className="muted">所选时间内暂无采集记录</p>
      ) : (
        <ol>
          {shown.map((entry, i) => {
            const ms = readingOf(entry.durationMs);
            return (
              <li key={i}>
                <span className="mono">{logTime(entry.at)}</span>
                <StatusPill status={text(entry.status) || "unknown"} />
                {ms !== undefined && <span className="mono muted">{formatNumber(ms)} ms</span>}
                <span className="log-message">{text(entry.message)}</span>
              </li>
            );
          })}
        </ol>
      )}
      {more && (
        <button type="button" className="button ghost" onClick={onMore}>
          加载更早的记录
        </button>
      )}
    </section>
  );
}
