import { useMemo, type Dispatch } from "react";
import { HistoryChart } from "./HistoryChart";
import { pickChoice, seriesChoices } from "./history-series";
import { MONITOR_RANGES, type MonitorAction, type MonitorState } from "./monitor-state";
import { RangeSwitch } from "./RangeSwitch";

export interface MonitorHistoryProps {
  history: Readonly<Record<string, unknown>>;
  state: MonitorState;
  dispatch: Dispatch<MonitorAction>;
}

/** The series and range switches above the history chart. */
export function MonitorHistory({ history, state, dispatch }: MonitorHistoryProps) {
  const choices = useMemo(() => seriesChoices(history.type), [history.type]);
  const choice = pickChoice(choices, state.series);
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
        <RangeSwitch ranges={MONITOR_RANGES} value={state.range} onChange={(range) => dispatch({ type: "range", range })} label="历史时间范围" />
      </div>
      <HistoryChart type={history.type} series={history.series} lastValues={history.lastValues} choice={choice.id} />
    </section>
  );
}
