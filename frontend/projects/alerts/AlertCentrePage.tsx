import { BellOff, Settings2, Siren } from "lucide-react";
import { useMemo, useState } from "react";
import { Link } from "react-router-dom";
import { textOf } from "../../core/format";
import { field, useAlerts, useOverview } from "../../core/query";
import { EmptyState, ListSkeleton, PanelBoundary, Tabs, type TabItem } from "../../core/ui";
import { readAlerts } from "./alert-view";
import { AlertList } from "./AlertList";
import "./alerts.css";

type AlertTab = "open" | "resolved" | "";

const TABS: readonly TabItem<AlertTab>[] = [
  { id: "open", label: "未处理" },
  { id: "resolved", label: "已恢复" },
  { id: "", label: "全部" },
];

/** Project names by id, from the overview answer. */
function projectNames(overview: unknown): Map<string, string> {
  const names = new Map<string, string>();
  const projects = field(overview, "projects");
  if (!Array.isArray(projects)) return names;
  for (const summary of projects) {
    const id = textOf(field(summary, "project", "id"));
    const name = textOf(field(summary, "project", "name"));
    if (id !== "" && name !== "") names.set(id, name);
  }
  return names;
}

/** The alert centre: the alerts of every project, open, resolved or all. */
export default function AlertCentrePage() {
  const [tab, setTab] = useState<AlertTab>("open");
  const alerts = useAlerts(tab);
  const overview = useOverview();
  const names = useMemo(() => projectNames(overview.data), [overview.data]);
  const views = useMemo(() => readAlerts(alerts.data), [alerts.data]);

  let body;
  if (alerts.isPending) {
    body = (
      <div className="panel">
        <ListSkeleton rows={5} />
      </div>
    );
  } else if (alerts.isError) {
    body = <p className="notice error">{alerts.error.message}</p>;
  } else if (views.length === 0) {
    body = (
      <div className="panel">
        <EmptyState
          icon={BellOff}
          title={tab === "open" ? "没有未处理的告警" : "暂无记录"}
          text="采集器连续失败、业务任务失败、指标越过阈值时会产生告警，并推送到你配置的渠道。"
        />
      </div>
    );
  } else {
    body = <AlertList alerts={views} names={names} />;
  }

  return (
    <div className="page alert-centre">
      <header className="page-heading">
        <div>
          <p className="eyebrow">
            <Siren size={14} aria-hidden />
            告警中心
          </p>
          <h1 className="page-title">告警</h1>
        </div>
        <Link className="button" to="/settings">
          <Settings2 size={15} aria-hidden />
          配置推送渠道
        </Link>
      </header>
      <Tabs current={tab} onChange={setTab} items={TABS} label="告警状态" />
      <PanelBoundary resetKey={alerts.data}>{body}</PanelBoundary>
    </div>
  );
}
