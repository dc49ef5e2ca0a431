import { useMemo, useState, type KeyboardEvent } from "react";
import { formatNumber } from "../../core/format";
import { useCardStyles } from "./card-styles";
import { columnLabel, EMPTY_LINE, hourColumns } from "./hour-bars";

export interface HourBarsProps {
  /**
   * One entry per hour, oldest first and the current hour last (24 from the server): a map from
   * task status ("success", "failed", "running", "queued", "cancelled", or any other key) to count.
   */
  hourly: unknown;
  /** Bar height in px, default 46. */
  height?: number;
}

function tipPlace(index: number, count: number) {
  const f = (index + 0.5) / count;
  return { left: `${f * 100}%`, transform: `translateX(${-f * 100}%)` };
}

/** Hourly task bars: one stacked column per hour; hovering or arrowing to one shows its counts. */
export function HourBars({ hourly, height = 46 }: HourBarsProps) {
  useCardStyles();
  const columns = useMemo(() => hourColumns(hourly, height), [hourly, height]);
  const [active, setActive] = useState<number | null>(null);
  if (columns.length === 0) return null;

  const onKey = (e: KeyboardEvent) => {
    const last = columns.length - 1;
    const step: Record<string, number> = { ArrowLeft: -1, ArrowRight: 1 };
    if (e.key in step) {
      e.preventDefault();
      // The first arrow press lands on the newest hour.
      setActive((i) => (i === null ? last : Math.min(last, Math.max(0, i + step[e.key]))));
    } else if (e.key === "Home" || e.key === "End") {
      e.preventDefault();
      setActive(e.key === "Home" ? 0 : last);
    } else if (e.key === "Escape") {
      setActive(null);
    }
  };
  const shown = active === null ? null : columns[active];

  return (
    <div
      className={`hour-bars${active === null ? "" : " is-hovering"}`}
      style={{ height }}
      role="group"
      aria-label="每小时任务"
      tabIndex={0}
      onKeyDown={onKey}
      onBlur={() => setActive(null)}
      onMouseLeave={() => setActive(null)}
    >
      {columns.map((column, i) => (
        <div key={i} className={`hour-col${i === active ? " is-active" : ""}`} role="img" aria-label={columnLabel(column)} onMouseEnter={() => setActive(i)}>
          {column.segments.length === 0 ? (
            <i className="hour-empty" style={{ height: EMPTY_LINE }} />
          ) : (
            column.segments.map((s) => <i key={s.status} className="hour-seg" style={{ height: s.height, background: s.color }} />)
          )}
        </div>
      ))}
      {shown && shown.tip.length > 0 ? (
        <div
          className="hour-tip"
          aria-hidden="true"
          // Centred over its column, slid inwards towards the edges so it stays within the bars.
          style={tipPlace(active!, columns.length)}
        >
          <div className="hour-tip-age">{shown.age}</div>
          {shown.tip.map((row) => (
            <div key={row.key} className="hour-tip-row">
              <i className="hour-tip-swatch" style={{ background: row.color }} />
              <span>{row.word}</span>
              <b>{formatNumber(row.count)}</b>
            </div>
          ))}
        </div>
      ) : null}
      {/* Arrow keys move through the hours; the chosen one is announced. */}
      <span className="card-sr-only" aria-live="polite">
        {shown ? columnLabel(shown) : ""}
      </span>
    </div>
  );
}
