import "../../core/theme/fonts.css";
import "../../core/theme/palette.css";
import "../../core/theme/app.css";
import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { BrowserRouter, Route, Routes, useLocation } from "react-router-dom";
import { saveConnection, setActive } from "../../core/connections/connection-store";
import { QueryProvider, useProject } from "../../core/query";
import { ProjectDetailSkeleton, ToastHost } from "../../core/ui";
import { ProjectAlertsTab } from "../../projects/alerts";
import { ProjectTasksTab } from "../../projects/tasks";

// The project page's alerts and tasks tabs alone, given the project answer as that page will:
// ?tab=alerts|tasks&project=<id>, and either ?demo or ?server=<address>&token=<key>;
// ?theme=dark switches the palette. "/projects/:id/agent" shows what a hand-over carried.
const params = new URLSearchParams(location.search);
if (params.get("theme") === "dark") document.documentElement.setAttribute("data-theme", "dark");
if (params.has("demo")) setActive("demo");
else if (params.has("server")) setActive(saveConnection("测试服务端", params.get("server")!, params.get("token") ?? "").id);
const tab = params.get("tab") ?? "alerts";
const projectId = params.get("project") ?? "";

function ProjectTab() {
  const project = useProject(projectId, "24h");
  if (project.isError) return <p className="notice error">{project.error.message}</p>;
  if (!project.data) return <ProjectDetailSkeleton />;
  return tab === "tasks" ? <ProjectTasksTab key={projectId} project={project.data} /> : <ProjectAlertsTab project={project.data} />;
}

function AgentProbe() {
  const { pathname, state } = useLocation();
  const draft = (state as { draft?: unknown } | null)?.draft;
  return (
    <pre data-agent={pathname} style={{ whiteSpace: "pre-wrap" }}>
      {typeof draft === "string" ? draft : ""}
    </pre>
  );
}

createRoot(document.getElementById("root")!).render(
  <StrictMode>
    <QueryProvider>
      <ToastHost />
      <BrowserRouter future={{ v7_startTransition: true, v7_relativeSplatPath: true }}>
        <main className="page" style={{ padding: "24px 28px" }} data-tab={tab}>
          <h1 className="visually-hidden">{tab === "tasks" ? "业务任务" : "告警"}</h1>
          <Routes>
            <Route path="/projects/:id/agent" element={<AgentProbe />} />
            <Route path="*" element={<ProjectTab />} />
          </Routes>
        </main>
      </BrowserRouter>
    </QueryProvider>
  </StrictMode>,
);
