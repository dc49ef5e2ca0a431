/** Collection log rows shown at first and added by each "加载更早的记录". */
export const LOG_PAGE = 12;

export type MonitorRange = "1h" | "24h" | "7d";
export const MONITOR_RANGES: readonly MonitorRange[] = ["1h", "24h", "7d"];

/** What the monitor detail remembers: its range, its series choice and how many log rows show. */
export interface MonitorState {
  range: MonitorRange;
  series: string;
  visibleLogs: number;
}

export type MonitorAction = { type: "range"; range: MonitorRange } | { type: "series"; series: string } | { type: "more" };

export const initialMonitorState: MonitorState = { range: "24h", series: "memory", visibleLogs: LOG_PAGE };

/** A new range starts the log at one page again; "more" shows one page more. */
export function monitorReducer(state: MonitorState, action: MonitorAction): MonitorState {
  switch (action.type) {
    case "range":
      return { ...state, range: action.range, visibleLogs: LOG_PAGE };
    case "series":
      return { ...state, series: action.series };
    case "more":
      return { ...state, visibleLogs: state.visibleLogs + LOG_PAGE };
  }
}

/** The entries that show and whether earlier ones are left. */
export function logPage<T>(logs: readonly T[], visible: number): { shown: readonly T[]; more: boolean } {
  return { shown: logs.slice(0, visible), more: logs.length > visible };
}
