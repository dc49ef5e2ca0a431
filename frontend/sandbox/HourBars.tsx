import { useState } from "react";
import { STACK_ORDER, TASK_COLORS, TASK_WORDS } from "./task-status";

export interface HourBarsProps {
  /** Oldest first; each entry maps a task status to its count. */
  hourly?: unknown;
  height?: number;
}

type Entry = [string, number][];

function readEntries(hourly: unknown): Entry[] {
  if (!Array.isArray(hourly)) return [];
  return hourly.slice(-24).map((entry) =>
    entry && typeof entry === "object" && !Array.isArray(entry)
      ? Object.entries(entry).filter((kv): kv is [string, number] => typeof kv[1] === "number" && Number.isFinite(kv[1]) && kv[1] > 0)
      : [],
  );
}

const age = (i: number, n: number) => (i === n - 1 ? "最近 1 小时" : `${n - 1 - i} 小时前`);

/** Task outcomes per hour, oldest on the left; hovering a column names its counts. */
export function HourBars({ hourly, height = 46 }: HourBarsProps) {
  const entries = readEntries(hourly);
  const [hover, setHover] = useState<number | null>(null);
  const scale = Math.max(1, ...entries.map((e) => e.reduce((s, [, n]) => s + n, 0)));
  return (
    <div style={{ position: "relative", display: "flex", alignItems: "flex-end", gap: 2, height }} onMouseLeave={() => setHover(null)}>
      {entries.map((entry, i) => {
        const counts = new Map(entry);
        const tip = `${age(i, entries.length)}${entry.map(([k, n]) => ` ${TASK_WORDS[k] ?? k} ${n}`).join("")}`;
        return (
          <div
            key={i}
            role={entry.length ? "img" : undefined}
            tabIndex={entry.length ? 0 : -1}
            aria-label={entry.length ? tip : undefined}
            onMouseEnter={() => setHover(i)}
            onFocus={() => setHover(i)}
            onBlur={() => setHover(null)}
            style={{ flex: 1, display: "flex", flexDirection: "column", justifyContent: "flex-end", height: "100%", opacity: hover !== null && hover !== i ? 0.5 : 1 }}
          >
            {entry.length === 0 ? (
              <span style={{ height: 2, background: "var(--panel-2, var(--panel-3))" }} />
            ) : (
              STACK_ORDER.filter((k) => counts.has(k)).map((k) => (
                <span key={k} style={{ height: Math.max(3, (counts.get(k)! / scale) * height), background: TASK_COLORS[k], borderRadius: 2 }} />
              ))
            )}
          </div>
        );
      })}
      {hover !== null && entries[hover]?.length ? (
        <div
          role="tooltip"
          style={{ position: "absolute", bottom: height + 6, left: `${((hover + 0.5) / entries.length) * 100}%`, transform: "translateX(-50%)", padding: 8, borderRadius: 8, border: "1px solid var(--line)", background: "var(--panel)", fontSize: 12, whiteSpace: "nowrap", pointerEvents: "none", zIndex: 2 }}
        >
          <div style={{ color: "var(--muted)" }}>{age(hover, entries.length)}</div>
          {entries[hover].map(([k, n]) => (
            <div key={k} style={{ display: "flex", alignItems: "center", gap: 6 }}>
              <span style={{ width: 8, height: 8, borderRadius: 2, background: TASK_COLORS[k] ?? "var(--muted)" }} />
              {TASK_WORDS[k] ?? k} {n}
            </div>
          ))}
        </div>
      ) : null}
    </div>
  );
}
