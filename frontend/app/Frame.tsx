import { useEffect, useState } from "react";
import { useLocation } from "react-router-dom";
import type { Connection } from "../core/connections/connection";
import { useLiveUpdates } from "../core/live/use-live-updates";
import { field } from "../core/query/answers";
import { useFiringAlertCount } from "../core/query/firing-alert-count";
import { useOverview } from "../core/query/overview";
import { useProject } from "../core/query/project";
import { rangeFromSearch } from "../core/query/range";
import { AgentDrawer } from "./AgentDrawer";
import { alertBadge, isAgentPath, isHealthPath, projectIdFromPath } from "./nav-items";
import { NavRail, TabBar } from "./NavRail";
import { PaletteHost } from "./palette/PaletteHost";
import { SignedInRoutes } from "./SignedInRoutes";
import { TopBar } from "./TopBar";

/**
 * The frame of signed-in pages for one connection: rail, top bar, tab bar and the Agent drawer
 * around the page, and the live-update listener for this server (mounted once per frame).
 */
export function Frame({ connection }: { connection: Connection }) {
  const { pathname, search } = useLocation();
  const [connected, setConnected] = useState(false);
  const [drawerOpen, setDrawerOpen] = useState(false);
  const [drawerPath, setDrawerPath] = useState(pathname);
  useLiveUpdates(setConnected);

  const projectId = projectIdFromPath(pathname);
  const health = isHealthPath(pathname);
  const overview = useOverview({ enabled: projectId === null && !health });
  const firing = useFiringAlertCount(projectId !== null);
  const project = useProject(projectId, rangeFromSearch(search));

  // The drawer closes at every change of page.
  if (drawerPath !== pathname) {
    setDrawerPath(pathname);
    setDrawerOpen(false);
  }
  useEffect(() => {
    document.body.classList.toggle("drawer-open", drawerOpen);
    return () => document.body.classList.remove("drawer-open");
  }, [drawerOpen]);

  if (health) {
    return (
      <div className="frame-alone">
        <SignedInRoutes />
        <PaletteHost connectionId={connection.id} />
      </div>
    );
  }

  const badge = alertBadge(projectId !== null, firing.data, overview.data);
  const projectName = projectId ? String(field(project.data, "summary", "project", "name") ?? "") : "";
  return (
    <div className="frame">
      <NavRail badge={badge} />
      <div className="frame-main">
        <TopBar
          connection={connection}
          connected={connected}
          fetching={projectId ? project.isFetching : overview.isFetching}
          showAgentButton={!isAgentPath(pathname)}
          onProjectPage={projectId !== null}
          onOverview={pathname === "/"}
          onOpenAgent={() => setDrawerOpen(true)}
        />
        <main className="frame-page" id="page">
          <SignedInRoutes />
        </main>
        <TabBar badge={badge} />
      </div>
      <PaletteHost connectionId={connection.id} />
      {drawerOpen && <AgentDrawer key={projectId ?? ""} scope={{ projectId, projectName }} onClose={() => setDrawerOpen(false)} />}
    </div>
  );
}
