import { useReducer } from "react";
import { MonitorSkeleton } from "../../core/ui";
import { CollectionLog } from "./CollectionLog";
import { MonitorHistory } from "./MonitorHistory";
import { MonitorMeta } from "./MonitorMeta";
import { MonitorReadings } from "./MonitorReadings";
import { PanelBoundary } from "./PanelBoundary";
import { useMonitorHistory } from "./monitor-history-query";
import { initialMonitorState, monitorReducer } from "./monitor-state";
import { readingsOf } from "./readings";

export interface MonitorDetailProps {
  /** Id of a health collector (`server` or `docker`). */
  id: string;
}

/** Current readings, a switchable history chart and the collection log of one health collector. */
export function MonitorDetail(props: MonitorDetailProps) {
  return (
    <PanelBoundary>
      <MonitorDetailBody {...props} />
    </PanelBoundary>
  );
}

function MonitorDetailBody({ id }: MonitorDetailProps) {
  const [state, dispatch] = useReducer(monitorReducer, initialMonitorState);
  const query = useMonitorHistory(id, state.range);
  const answer = query.data;

  if (query.isPending) return <MonitorSkeleton />;
  if (query.isError || typeof answer !== "object" || answer === null || Array.isArray(answer)) {
    return (
      <div className="monitor-detail">
        <button type="button" className="button" onClick={() => void query.refetch()}>
          监控历史读取失败，重试
        </button>
      </div>
    );
  }
  const history = readingsOf(answer);
  return (
    <div className="monitor-detail" aria-busy={query.isFetching}>
      <MonitorMeta history={history} />
      <MonitorReadings history={history} />
      <MonitorHistory history={history} state={state} dispatch={dispatch} />
      <CollectionLog logs={history.logs} visible={state.visibleLogs} onMore={() => dispatch({ type: "more" })} />
    </div>
  );
}
