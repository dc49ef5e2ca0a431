import { useQueryClient } from "@tanstack/react-query";
import { useCallback } from "react";
import { useLocation, useNavigate, useParams } from "react-router-dom";
import { field, overviewKey, rangeFromSearch, useProject, type ProjectAnswer } from "../../core/query";
import type { RangeKey } from "../../core/query/range";
import { confirmLeave, ProjectDetailSkeleton, Tabs } from "../../core/ui";
import { isTab, rangeSearch, tabAddress, tabOf, type TabId } from "./address";
import { ProjectBoard } from "./ProjectBoard";
import { ProjectHeader } from "./ProjectHeader";
import { RangeSelect } from "./RangeSelect";
import { TabContent } from "./TabContent";
import { projectTabs } from "./tabs";
import "./project-detail.css";

/** The name the overview already holds for a project, shown while its own answer loads. */
function knownName(overview: unknown, id: string): string {
  const projects = field(overview, "projects");
  const row = Array.isArray(projects) ? projects.find((p) => field(p, "project", "id") === id) : undefined;
  const name = field(row, "project", "name");
  return typeof name === "string" ? name : "";
}

/** /projects/:id and /projects/:id/:tab: one project's board and its tabs. */
export default function ProjectPage() {
  const { id = "", tab: tabParam } = useParams();
  const location = useLocation();
  const navigate = useNavigate();
  const client = useQueryClient();
  const range = rangeFromSearch(location.search);
  const tab = tabOf(tabParam);
  const query = useProject(id, range);
  const data = query.data as ProjectAnswer | undefined;

  // A tab with unsaved work (the memory being edited) asks before it is left.
  const goTab = useCallback(
    (next: TabId) => {
      if (confirmLeave()) navigate(tabAddress(id, next, location.search), { replace: true });
    },
    [navigate, id, location.search],
  );
  const chooseRange = (next: RangeKey) => navigate({ pathname: location.pathname, search: rangeSearch(location.search, next) }, { replace: true });

  if (data === undefined) {
    if (query.isError) return <p className="notice error">{query.error.message}</p>;
    const name = knownName(client.getQueryData(overviewKey()), id);
    return (
      <div className="page project-page">
        {name ? <h1 className="page-title">{name}</h1> : null}
        <ProjectDetailSkeleton />
      </div>
    );
  }

  const draft = field(location.state, "draft");
  return (
    <div className="page project-page">
      <ProjectHeader projectId={id} range={range} project={data} onAgent={() => goTab("agent")} />
      <div className="project-tabbar">
        <Tabs<TabId> current={tab as TabId} onChange={goTab} items={projectTabs(data)} label="项目标签页" className="project-tabs" />
        {tab === "board" ? <RangeSelect value={range} loading={query.isPlaceholderData} onChange={chooseRange} /> : null}
      </div>
      {tab === "board" ? (
        <ProjectBoard project={data} projectId={id} range={range} onTab={goTab} />
      ) : isTab(tab) && tab !== "board" ? (
        <TabContent tab={tab} project={data} projectId={id} onTab={goTab} draft={typeof draft === "string" ? draft : undefined} />
      ) : null}
    </div>
  );
}
