import "@fontsource/ibm-plex-sans/400.css";
import "@fontsource/ibm-plex-sans/500.css";
import "@fontsource/ibm-plex-sans/600.css";
import "../../core/theme/palette.css";
import "../../core/theme/app.css";
import "./harness.css";
import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { setDemoLoader } from "../../core/api/demo-backend";
import { DEMO_ID, setActive } from "../../core/connections";
import { QueryProvider, useProject } from "../../core/query";
import { MapSkeleton, ToastHost } from "../../core/ui";
import { ArchitectureMap, boardTopology } from "../../widgets/map";

// The architecture map on the demo connection, one panel per project, as the project page will
// show it. ?projects=a,b picks projects (all four by default); ?theme=dark switches the palette.
const params = new URLSearchParams(location.search);
if (params.get("theme") === "dark") document.documentElement.setAttribute("data-theme", "dark");
const projects = params.get("projects")?.split(",") ?? ["prj_skills", "prj_docs", "prj_gateway", "prj_brand"];
// The shared harness build leaves the demo out of what core imports; the page brings it itself.
setDemoLoader(() => import("../../demo/index"));
setActive(DEMO_ID);

function ProjectMap({ id }: { id: string }) {
  const { data, error } = useProject(id, "24h");
  if (error) return <p className="notice error">{error.message}</p>;
  if (!data) return <MapSkeleton />;
  return (
    <ArchitectureMap
      resources={data.summary.resources}
      collectors={data.summary.collectors}
      config={boardTopology(data.board) ?? undefined}
      projectName={data.summary.project.name}
      projectId={id}
      servers={data.servers}
      samples={data.collectors}
    />
  );
}

createRoot(document.getElementById("root")!).render(
  <StrictMode>
    <QueryProvider>
      <main className="harness">
        {projects.map((id) => (
          <section key={id} className="panel" data-project={id} aria-label={id}>
            <h2>{id}</h2>
            <ProjectMap id={id} />
          </section>
        ))}
      </main>
      <ToastHost />
    </QueryProvider>
  </StrictMode>,
);
