import { ChevronDown, ChevronUp } from "lucide-react";
import { useState } from "react";
import { Link } from "react-router-dom";
import { statusLabel } from "../core/format";
import { StatusLamp } from "../core/ui";
import { useMediaQuery } from "../core/ui/use-media-query";
import { Dial } from "./Dial";
import { shownStatuses } from "./dial";
import type { DialStatus, Kpi } from "./read-overview";

export interface ProjectOverviewProps {
  kpi: Kpi;
  /** The rows' statuses in server order. */
  statuses: DialStatus[];
}

const NARROW = "(max-width: 700px)";
const fraction = (a: number | undefined, b: number | undefined) => `${a ?? 0} / ${b ?? 0}`;

/** "项目概况": the status dial, the status key and the key counts; one button on narrow screens. */
export function ProjectOverview({ kpi, statuses }: ProjectOverviewProps) {
  const narrow = useMediaQuery(NARROW);
  const [expanded, setExpanded] = useState(false);
  const shown = shownStatuses(statuses, kpi.projectStatus.unknown);
  const key = (
    <ul className="overview-status-key">
      {shown.map((s) => (
        <li key={s}>
          <StatusLamp status={s} />
          <span>{statusLabel(s)}</span>
          <span className="mono">{kpi.projectStatus[s] ?? 0}</span>
        </li>
      ))}
    </ul>
  );
  const healthLink = (
    <Link to="/health" className="overview-health-link">
      系统健康总览 <span aria-hidden>→</span>
    </Link>
  );
  const open = !narrow || expanded;

  return (
    <section className="panel overview-projects" aria-label="项目概况">
      {narrow ? (
        <button type="button" className="overview-fold" aria-expanded={expanded} onClick={() => setExpanded((e) => !e)}>
          <span className="overview-fold-title">项目概况</span>
          {shown.map((s) => (
            <span key={s} className="overview-fold-status">
              <span className={`lamp ${s}`} aria-hidden />
              {statusLabel(s)} <span className="mono">{kpi.projectStatus[s] ?? 0}</span>
            </span>
          ))}
          <span className="overview-fold-toggle">
            {expanded ? "收起" : "概况"}
            {expanded ? <ChevronUp size={15} aria-hidden /> : <ChevronDown size={15} aria-hidden />}
          </span>
        </button>
      ) : (
        <header className="overview-panel-head">
          <h2>项目概况</h2>
          {healthLink}
        </header>
      )}
      {open ? (
        <>
          <div className="overview-dial-row">
            <Dial statuses={statuses} total={statuses.length} />
            {key}
          </div>
          <div className="overview-facts">
            <Link to="/servers">
              <span>正常服务器</span>
              <strong className="mono">{fraction(kpi.serversOk, kpi.servers)}</strong>
            </Link>
            <Link to="/projects">
              <span>采集器</span>
              <strong className="mono">{kpi.collectors ?? 0}</strong>
            </Link>
            <Link to="/projects">
              <span>24h 任务成功</span>
              <strong className="mono">{fraction(kpi.tasksSuccess, kpi.tasksTotal)}</strong>
            </Link>
            <Link to="/alerts">
              <span>未处理告警</span>
              <strong className={`mono${(kpi.openAlerts ?? 0) > 0 ? " down-text" : ""}`}>{kpi.openAlerts ?? 0}</strong>
            </Link>
          </div>
        </>
      ) : null}
      {narrow ? <div className="overview-foot">{healthLink}</div> : null}
    </section>
  );
}
