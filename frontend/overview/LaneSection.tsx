import { useMemo, useState } from "react";
import { Link } from "react-router-dom";
import { abnormalFirst, laneCount } from "./lane-order";
import type { ProjectRow } from "./read-overview";

/** "全部项目" with its count, the order toggle and one project lane per row. */
export function LaneSection({ rows }: { rows: ProjectRow[] }) {
  const [abnormal, setAbnormal] = useState(false);
  const ordered = useMemo(() => (abnormal ? abnormalFirst(rows) : rows), [rows, abnormal]);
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
        <PendingLanes rows={ordered} />
      )}
    </section>
  );
}

// PENDING: the project lanes come from projects/list, which is not on the main branch yet. Until
// they land the rows are not drawn here: no stand-in lanes, only this note.
function PendingLanes({ rows }: { rows: ProjectRow[] }) {
  return (
    <p className="notice overview-lanes-pending" data-rows={rows.length}>
      项目泳道建设中
    </p>
  );
}
