import { useMemo, type Dispatch } from "react";
import { formatNumber } from "../../core/format";
import { TimeChart } from "../../widgets/chart";
import { drawnSeries, pickChoice, seriesChoices } from "./history-series";
import { MONITOR_RANGES, type MonitorAction, type MonitorState } from "./monitor-state";
import { RangeSwitch } from "./RangeSwitch";
import { reading } from "./readings";

export interface MonitorHistoryProps {
  history: Readonly<Record<string, unknown>>;
  state: MonitorState;
  dispatch: Dispatch<MonitorAction>;
}

/** The series and range switches, the current reading of each drawn series and their chart. */
export function MonitorHistory({ history, state, dispatch }: MonitorHistoryProps) {
  const choices = useMemo(() => seriesChoices(history.type), [history.type]);
  const choice = pickChoice(choices, state.series);
  const drawn = useMemo(() => drawnSeries(choice, history.series), [choice, history.series]);
  const series = useMemo(() => drawn.map(({ label, color, points }) => ({ label, color, points })), [drawn]);
  const labels = useMemo(() => Object.fromEntries(choices.map((c) => [c.id, c.label])), [choices]);
  return (
    <section className="monitor-history" aria-label="历史曲线">
      <div className="monitor-switches">
        <RangeSwitch
          ranges={choices.map((c) => c.id)}
          value={choice.id}
          onChange={(series) => dispatch({ type: "series", series })}
          text={(id) => labels[id]}
          label="历史曲线"
        />
        <RangeSwitch
          ranges={MONITOR_RANGES}
          value={state.range}
          onChange={(range) => dispatch({ type: "range", range })}
          label="历史时间范围"
        />
      </div>
      <div className="monitor-current">
        {drawn.map((s) => {
          const v = reading(history.lastValues, s.key);
          return (
            <span key={s.key}>
              当前{s.label} {v === undefined ? "暂无读数" : <b>{`${formatNumber(v)} ${choice.unit}`}</b>}
            </span>
          );
        })}
      </div>
      <TimeChart series={series} kind="line" unit={choice.unit} decimals={1} height={168} />
    </section>
  );
}
