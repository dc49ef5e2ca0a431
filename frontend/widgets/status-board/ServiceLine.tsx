import { memo, useMemo, useState, type KeyboardEvent, type PointerEvent } from "react";
import { statusLabel, timeAgo } from "../../core/format";
import { StatusLamp } from "../../core/ui";
import type { DayCount, StatusService } from "./answer";
import { dayStrip, rateText } from "./days";
import { lampStatus } from "./lamp";

const cellIndex = (event: PointerEvent<HTMLElement>): number | null => {
  const index = (event.target as HTMLElement).dataset?.index;
  return index === undefined ? null : Number(index);
};

/**
 * The 90 day cells and their note line. Pointing at a cell (or moving along the strip with the
 * arrow keys) writes the day's counts into the note line. Drawn again only when the days change.
 */
const DayStrip = memo(function DayStrip({ name, days, today }: { name: string; days: readonly DayCount[]; today: number }) {
  const strip = useMemo(() => dayStrip(days, today), [days, today]);
  const [active, setActive] = useState<number | null>(null);
  const onKey = (event: KeyboardEvent) => {
    const last = strip.cells.length - 1;
    const at = active ?? last;
    const next = { ArrowLeft: at - 1, ArrowRight: at + 1, Home: 0, End: last }[event.key];
    if (next === undefined) return;
    event.preventDefault();
    setActive(Math.min(last, Math.max(0, next)));
  };
  return (
    <>
      <div
        className="sb-strip"
        tabIndex={0}
        role="group"
        aria-label={`${name} 近 90 天，用左右方向键逐日查看`}
        onKeyDown={onKey}
        onBlur={() => setActive(null)}
        onPointerOver={(e) => setActive(cellIndex(e))}
        onPointerDown={(e) => setActive(cellIndex(e))}
        onPointerLeave={() => setActive(null)}
      >
        {strip.cells.map((cell, i) => (
          <span key={cell.day} className={`sb-cell ${cell.status}${i === active ? " active" : ""}`} data-index={i} aria-hidden />
        ))}
      </div>
      <div className="sb-note" aria-live="polite">
        <span>89 天前</span>
        <span className="sb-note-middle">{active !== null && strip.cells[active] ? strip.cells[active].text : rateText(strip)}</span>
        <span>今天</span>
      </div>
    </>
  );
});

/** One service: its lamp, status and last run above its 90 days. */
export const ServiceLine = memo(function ServiceLine({ service, today, now }: { service: StatusService; today: number; now: number }) {
  return (
    <div className="sb-service">
      <div className="sb-service-row">
        <StatusLamp status={lampStatus(service.status)} />
        <strong>{service.name}</strong>
        <span className="muted">{statusLabel(service.status) || "未知"}</span>
        {service.lastRun !== null && <span className="muted sb-service-ago">{timeAgo(service.lastRun, now)}</span>}
      </div>
      <DayStrip name={service.name} days={service.days} today={today} />
    </div>
  );
});
