import { useMemo } from "react";
import { formatNumber } from "../../core/format";
import { TimeChart } from "../chart";
import { drawnSeries, pickChoice, seriesChoices } from "./history-series";
import { reading } from "./readings";

export interface HistoryChartProps {
  /** The history answer's `type`: "server" for a host, anything else for a container. */
  type: unknown;
  /** The answer's `series`: reading key → points (any order; unusable points are skipped). */
  series: unknown;
  /** The answer's `lastValues`, for the current readings. */
  lastValues: unknown;
  /** "memory", "cpu", "disk" or "net"; a choice not offered falls back to memory. */
  choice: string;
}

/** The current reading of each drawn series and their line chart, 168 px high. */
export function HistoryChart({ type, series, lastValues, choice: chosen }: HistoryChartProps) {
  const choice = pickChoice(
    useMemo(() => seriesChoices(type), [type]),
    chosen,
  );
  const drawn = useMemo(() => drawnSeries(choice, series), [choice, series]);
  const lines = useMemo(() => drawn.map(({ label, color, points }) => ({ label, color, points })), [drawn]);
  return (
    <>
      <div className="monitor-current">
        {drawn.map((s) => {
          const v = reading(lastValues, s.key);
          return (
            <span key={s.key}>
              当前{s.label} {v === undefined ? "暂无读数" : <b>{`${formatNumber(v)} ${choice.unit}`}</b>}
            </span>
          );
        })}
      </div>
      <TimeChart series={lines} kind="line" unit={choice.unit} decimals={1} height={168} />
    </>
  );
}
