import { useMemo, useState } from "react";
import { Link } from "react-router-dom";
import { filterProjects, laneRows, ProjectLanes } from "../projects/list";
import { laneCount } from "./lane-order";

/** "全部项目" with its count, the order toggle and one project lane per row. */
export function LaneSection({ projects }: { projects: unknown }) {
  const [abnormal, setAbnormal] = useState(false);
  // The cache hands an unchanged answer on as the same list, so the lanes see the same rows.
  const rows = useMemo(() => laneRows(projects), [projects]);
  const ordered = useMemo(() => filterProjects(rows, { query: "", status: "", abnormalFirst: abnormal }), [rows, abnormal]);
  return (
    <section className="overview-lanes" aria-labelledby="overview-lanes-title">
      <header className="overview-lanes-head">
        <h2 id="overview-lanes-title">
          全部项目 <span className="mono">{laneCount(rows.length)}</span>
        </h2>
        <div className="seg" role="group" aria-label="项目排序">
          <button type="button" aria-pressed={!abnormal} onClick={() => setAbnormal(false)}>
            默认顺序
          </button>
          <button type="button" aria-pressed={abnormal} onClick={() => setAbnormal(true)}>
            异常优先
          </button>
        </div>
      </header>
      {rows.length === 0 ? (
        <Link to="/agent" className="panel overview-no-projects">
          还没有项目，打开 Agent 开始接入
        </Link>
      ) : (
        <ProjectLanes rows={ordered} />
      )}
    </section>
  );
}
