import { lazy, Suspense, type ReactNode } from "react";
import { Navigate, Route, Routes } from "react-router-dom";
import {
  FormSkeleton,
  MapSkeleton,
  OverviewSkeleton,
  ProjectDetailSkeleton,
  ProjectListSkeleton,
  ServerDetailSkeleton,
  ServerListSkeleton,
} from "../core/ui/skeletons";

// Loaded on demand: pages that few visits need.
const AlertCentrePage = lazy(() => import("../projects/alerts/AlertCentrePage"));
const BoardsPage = lazy(() => import("./pages/BoardsPage"));
const AgentPage = lazy(() => import("../agent/AgentPage"));
const ExternalAgentPage = lazy(() => import("../agent/external/ExternalAgentPage"));
const SettingsPage = lazy(() => import("../settings/SettingsPage"));
const ProjectsPage = lazy(() => import("../projects/list/ProjectsPage"));
const OverviewPage = lazy(() => import("../overview/OverviewPage"));
const ServersPage = lazy(() => import("../projects/servers/ServersPage"));
const ServerPage = lazy(() => import("../projects/servers/ServerPage"));
const ProjectPage = lazy(() => import("../projects/detail/ProjectPage"));
const HealthPage = lazy(() => import("../overview/health/HealthPage"));

const onDemand = (page: ReactNode) => <Suspense fallback={<FormSkeleton />}>{page}</Suspense>;
const listPage = (page: ReactNode) => <Suspense fallback={<ProjectListSkeleton />}>{page}</Suspense>;
const overviewPage = (page: ReactNode) => <Suspense fallback={<OverviewSkeleton />}>{page}</Suspense>;
const projectPage = (page: ReactNode) => <Suspense fallback={<ProjectDetailSkeleton />}>{page}</Suspense>;

/** The pages inside the frame; any other address goes to the overview. */
export function SignedInRoutes() {
  return (
    <Routes>
      <Route index element={overviewPage(<OverviewPage />)} />
      <Route
        path="health"
        element={
          <Suspense fallback={<MapSkeleton height={420} />}>
            <HealthPage />
          </Suspense>
        }
      />
      <Route path="projects" element={listPage(<ProjectsPage />)} />
      <Route path="projects/:id" element={projectPage(<ProjectPage />)} />
      <Route path="projects/:id/:tab" element={projectPage(<ProjectPage />)} />
      <Route path="boards" element={onDemand(<BoardsPage />)} />
      <Route
        path="servers"
        element={
          <Suspense fallback={<ServerListSkeleton />}>
            <ServersPage />
          </Suspense>
        }
      />
      <Route
        path="servers/:id"
        element={
          <Suspense fallback={<ServerDetailSkeleton />}>
            <ServerPage />
          </Suspense>
        }
      />
      <Route path="alerts" element={onDemand(<AlertCentrePage />)} />
      <Route path="agent" element={onDemand(<AgentPage />)} />
      <Route path="external-agent" element={onDemand(<ExternalAgentPage />)} />
      <Route path="settings" element={onDemand(<SettingsPage />)} />
      <Route path="*" element={<Navigate to="/" replace />} />
    </Routes>
  );
}
