import { FolderOpen } from "lucide-react";
import { useDeferredValue, useMemo, useState } from "react";
import { useOverview } from "../../core/query";
import type { Status } from "../../core/types/status";
import { EmptyState, ProjectListSkeleton, Toggle } from "../../core/ui";
import { statusLabel } from "../../core/format";
import { filterProjects } from "./filter";
import { laneRows, STATUSES } from "./lane-row";
import { ProjectEntryButtons } from "./ProjectEntryButtons";
import { ProjectLanes } from "./ProjectLane";
import "./projects.css";

function ProjectFilters(props: {
  query: string;
  status: Status | "";
  abnormalFirst: boolean;
  onQuery: (query: string) => void;
  onStatus: (status: Status | "") => void;
  onAbnormalFirst: (on: boolean) => void;
}) {
  return (
    <div className="project-filters">
      <input
        type="search"
        className="input project-search"
        placeholder="搜索项目或标签"
        aria-label="搜索项目或标签"
        value={props.query}
        onChange={(e) => props.onQuery(e.target.value)}
      />
      <select className="select project-status" aria-label="项目状态" value={props.status} onChange={(e) => props.onStatus(e.target.value as Status | "")}>
        <option value="">全部状态</option>
        {STATUSES.map((s) => (
          <option key={s} value={s}>
            {statusLabel(s)}
          </option>
        ))}
      </select>
      <Toggle on={props.abnormalFirst} onChange={props.onAbnormalFirst} label="异常优先" />
    </div>
  );
}

/** The projects page: every project of the server as a lane, with search, status filter and abnormal first. */
export default function ProjectsPage() {
  const overview = useOverview();
  const [query, setQuery] = useState("");
  const [status, setStatus] = useState<Status | "">("");
  const [abnormalFirst, setAbnormalFirst] = useState(false);
  const projects = overview.data?.projects;
  const rows = useMemo(() => laneRows(projects), [projects]);
  // Every lane stays mounted in display order; the search and the status filter only choose which show.
  const ordered = useMemo(() => filterProjects(rows, { query: "", status: "", abnormalFirst }), [rows, abnormalFirst]);
  // The box echoes each keystroke at once; the lanes follow in a render that a next keystroke may interrupt.
  const search = useDeferredValue(query);
  const shown = useMemo(() => new Set(filterProjects(rows, { query: search, status, abnormalFirst: false }).map((r) => r.id)), [rows, search, status]);

  if (overview.isError) {
    return (
      <div className="page projects-page">
        <p className="notice error">{overview.error.message}</p>
      </div>
    );
  }
  let empty = null;
  if (rows.length === 0) empty = <EmptyState icon={FolderOpen} title="还没有项目" text="新建项目，或让 Agent 帮你接入。" />;
  else if (shown.size === 0) empty = <EmptyState icon={FolderOpen} title="没有匹配的项目" text="试试其他关键词或项目状态。" />;

  return (
    <div className="page projects-page">
      <header className="projects-head">
        <h1 className="page-title">
          项目
          {overview.isSuccess && <span className="projects-count">{rows.length}</span>}
        </h1>
        <ProjectEntryButtons />
      </header>
      <ProjectFilters query={query} status={status} abnormalFirst={abnormalFirst} onQuery={setQuery} onStatus={setStatus} onAbnormalFirst={setAbnormalFirst} />
      {overview.isPending ? (
        <ProjectListSkeleton />
      ) : (
        <>
          {empty}
          <ProjectLanes rows={ordered} shown={shown} />
        </>
      )}
    </div>
  );
}
