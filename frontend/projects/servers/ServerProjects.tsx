import { ChevronRight, Folder } from "lucide-react";
import { Link } from "react-router-dom";
import { StatusPill } from "../../core/ui";
import type { DetailProject } from "./read-detail";
import { projectLink } from "./ServerTile";

/** The projects that use the server, with what of each runs here and its open alerts. */
export function ServerProjects({ projects }: { projects: readonly DetailProject[] }) {
  return (
    <section className="panel host-section" aria-labelledby="host-projects-title">
      <div className="host-section-head">
        <h2 id="host-projects-title">
          <Folder size={16} aria-hidden />
          关联项目 <span className="host-count">{projects.length}</span>
        </h2>
      </div>
      {projects.length === 0 ? (
        <p className="muted">暂无关联项目</p>
      ) : (
        <ul className="host-projects">
          {projects.map((p) => (
            <li key={p.id}>
              <Link to={projectLink(p.id)}>
                <span className="host-project-text">
                  <span className="host-project-name">{p.name}</span>
                  <small>
                    {p.resources.length} 个本机资源 · {p.openAlerts} 条未处理告警
                  </small>
                </span>
                <StatusPill status={p.status} />
                <ChevronRight size={16} aria-hidden />
              </Link>
            </li>
          ))}
        </ul>
      )}
    </section>
  );
}
