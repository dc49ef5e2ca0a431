import { useMemo } from "react";
import { useOverview } from "../core/query";
import { OverviewSkeleton } from "../core/ui";
import { CardGrid, WidgetPanel } from "../widgets/cards";
import { renderWidgetEditor } from "../widgets/editor";
import { ActivityTrend } from "./ActivityTrend";
import { alertEntries, activityEntries } from "./feed";
import { LaneSection } from "./LaneSection";
import { LowerRow } from "./LowerRow";
import { trendWidget, usageWidget } from "./monitor-choice";
import { ProjectOverview } from "./ProjectOverview";
import { boardWidgets, isRecord, projectNames, projectRows, readKpi, records } from "./read-overview";
import { usageSettings } from "./usage/read-widget";
import { UsageBoard } from "./usage/UsageBoard";
import "./overview.css";

/** The cockpit at "/": usage or activity, the project overview, the lanes, the board and the latest events. */
export default function OverviewPage() {
  const { data, error } = useOverview();
  const model = useMemo(() => {
    if (data === undefined) return undefined;
    const rows = projectRows(data);
    const names = projectNames(rows);
    const board = boardWidgets(data);
    const usage = usageWidget(board);
    return {
      rows,
      projects: isRecord(data) ? data.projects : undefined,
      names,
      statuses: rows.map((r) => r.status),
      kpi: readKpi(data),
      usage,
      trend: usage ? undefined : trendWidget(board),
      others: board.filter((w) => w !== usage),
      activityList: records(isRecord(data) ? data.activity : undefined),
      activity: activityEntries(data, names),
      alerts: alertEntries(data, names),
      now: Date.now() / 1000,
    };
  }, [data]);

  if (!model) {
    if (error) return <p className="notice error">{error.message}</p>;
    return <OverviewSkeleton />;
  }
  const columns = model.usage ? usageSettings(model.usage).columns : undefined;
  const monitorStyle = columns ? { gridTemplateColumns: columns >= 12 ? "minmax(0, 1fr)" : `minmax(0, ${columns}fr) minmax(0, ${12 - columns}fr)` } : undefined;

  return (
    <div className="overview">
      {/* A failed background refetch keeps the cockpit that is showing and says so. */}
      {error ? (
        <p className="notice error" role="alert">
          {error.message}
        </p>
      ) : null}
      <div className="overview-monitor" style={monitorStyle}>
        {model.usage ? (
          <UsageBoard widget={model.usage} names={model.names} />
        ) : (
          <ActivityTrend widget={model.trend} activity={model.activityList} now={model.now} />
        )}
        <ProjectOverview kpi={model.kpi} statuses={model.statuses} />
      </div>
      <LaneSection projects={model.projects} />
      {model.others.length > 0 ? (
        <CardGrid label="首页组件">
          {model.others.map((w, i) => (
            <WidgetPanel key={typeof w.id === "string" && w.id ? w.id : i} widget={w} renderEditor={renderWidgetEditor} />
          ))}
        </CardGrid>
      ) : null}
      <LowerRow activity={model.activity} alerts={model.alerts} />
    </div>
  );
}
