import { useMemo, useState, type ComponentType } from "react";
import { MemoryRouter } from "react-router-dom";
import { AlertList } from "../../../frontend/projects/alerts/AlertList";
import { AlertRow, type AlertRowProps } from "../../../frontend/projects/alerts/AlertRow";
import { readAlerts } from "../../../frontend/projects/alerts/alert-view";
import { StatusStrip } from "../../../frontend/projects/tasks/StatusStrip";
import { TaskBoard } from "../../../frontend/projects/tasks/TaskBoard";
import { TaskCard, type TaskCardProps } from "../../../frontend/projects/tasks/TaskCard";
import { TaskFilterRow } from "../../../frontend/projects/tasks/TaskFilterRow";
import { filterTasks, groupsOf, NO_FILTERS, PAGE_SIZE, type TaskFilters } from "../../../frontend/projects/tasks/task-filter";
import { readTasks } from "../../../frontend/projects/tasks/task-view";
import { SLOW_TICK_MS, TICK_MS } from "../../../frontend/projects/tasks/clock";
import { useClock, useClockValue } from "../../../frontend/projects/tasks/use-clock";

// Ours are the views as the app draws them. The peers draw the same markup the plain way: every
// row and card renders whenever its list does, and the board renders and filters again at every tick.

const innerOf = <P,>(memoised: unknown) => (memoised as { type: ComponentType<P> }).type;
export const PlainAlertRow = innerOf<AlertRowProps>(AlertRow);
export const PlainTaskCard = innerOf<TaskCardProps>(TaskCard);

const NAMES = new Map(Array.from({ length: 12 }, (_, i) => ["prj_" + i, "项目 " + i]));
const FAMILIES = ["alerts"] as const;

export function OursAlerts({ records }: { records: unknown[] }) {
  const views = useMemo(() => readAlerts(records), [records]);
  return (
    <MemoryRouter>
      <AlertList alerts={views} names={NAMES} />
    </MemoryRouter>
  );
}

export function PlainAlerts({ records }: { records: unknown[] }) {
  const views = readAlerts(records.map((r) => ({ ...(r as object) })));
  return (
    <MemoryRouter>
      <ul className="panel alert-list">
        {views.map((alert) => (
          <PlainAlertRow key={alert.id} place="centre" alert={alert} projectName={NAMES.get(alert.projectId) ?? ""} families={FAMILIES} />
        ))}
      </ul>
    </MemoryRouter>
  );
}

export function OursTasks({ records }: { records: unknown[] }) {
  return <TaskBoard tasks={records} />;
}

export function PlainTasks({ records }: { records: unknown[] }) {
  const [filters, setFilters] = useState<TaskFilters>(NO_FILTERS);
  const views = readTasks(records.map((r) => ({ ...(r as object) })));
  const clock = useClock(views.some((t) => t.status === "running") ? TICK_MS : SLOW_TICK_MS);
  const now = useClockValue(clock, (t) => t);
  const { tasks, counts } = filterTasks(views, filters, "active", now);
  return (
    <div className="task-board-body">
      <StatusStrip counts={counts} selected={filters.status} onSelect={(status) => setFilters({ ...filters, status })} disabled={false} />
      <TaskFilterRow filters={filters} order="active" groups={groupsOf(views)} onFilters={(c) => setFilters({ ...filters, ...c })} onOrder={() => {}} />
      <div className="task-grid">
        {tasks.slice(0, PAGE_SIZE).map((task) => (
          <PlainTaskCard key={task.id} task={task} clock={clock} onOpen={() => {}} />
        ))}
      </div>
    </div>
  );
}
