import { SearchX } from "lucide-react";
import { useCallback, useMemo, useState, type ReactNode } from "react";
import { EmptyState, uniqueKeys } from "../../core/ui";
import { slowTime, SLOW_TICK_MS, TICK_MS } from "./clock";
import { StatusStrip } from "./StatusStrip";
import { filterTasks, groupsOf, moreLabel, NO_FILTERS, PAGE_SIZE, type TaskFilters, type TaskOrder } from "./task-filter";
import { TaskCard } from "./TaskCard";
import { TaskDetail } from "./TaskDetail";
import { TaskFilterRow } from "./TaskFilterRow";
import { readTasks } from "./task-view";
import { useClock, useClockValue } from "./use-clock";
import "./tasks.css";

export interface TaskBoardProps {
  /** The task records (outside input: anything but a list reads as none). */
  tasks: unknown;
  /** Extra controls at the end of the filter row. */
  actions?: ReactNode;
  /** Shown when there are no tasks at all. */
  empty?: ReactNode;
}

const exactTime = (now: number) => now;

/** Business tasks as cards with live durations, status counts that filter, search, order and paging. */
export function TaskBoard({ tasks, actions, empty }: TaskBoardProps) {
  const [filters, setFilters] = useState<TaskFilters>(NO_FILTERS);
  const [order, setOrder] = useState<TaskOrder>("active");
  const [visible, setVisible] = useState(PAGE_SIZE);
  const [openId, setOpenId] = useState<string | null>(null);

  const views = useMemo(() => readTasks(tasks), [tasks]);
  const groups = useMemo(() => groupsOf(views), [views]);
  const anyRunning = views.some((t) => t.status === "running");
  const clock = useClock(anyRunning ? TICK_MS : SLOW_TICK_MS);
  // The board itself follows the slow clock, except that the order by duration changes by the second.
  const filterNow = useClockValue(clock, order === "duration" ? exactTime : slowTime);
  const { tasks: shown, counts } = useMemo(() => filterTasks(views, filters, order, filterNow), [views, filters, order, filterNow]);

  const change = useCallback((part: Partial<TaskFilters>) => setFilters((f) => ({ ...f, ...part })), []);
  const open = useCallback((id: string) => setOpenId(id), []);
  const openTask = openId === null ? undefined : views.find((t) => t.id === openId);
  const page = useMemo(() => shown.slice(0, visible), [shown, visible]);
  const keys = useMemo(() => uniqueKeys(page.map((t) => t.id)), [page]);
  const more = moreLabel(shown.length, visible);

  return (
    <div className="task-board-body">
      <StatusStrip counts={counts} selected={filters.status} onSelect={(status) => change({ status })} disabled={views.length === 0} />
      {views.length === 0 ? (
        empty
      ) : (
        <>
          <TaskFilterRow filters={filters} order={order} groups={groups} onFilters={change} onOrder={setOrder} actions={actions} />
          {shown.length === 0 ? (
            <div className="panel">
              <EmptyState
                icon={SearchX}
                title="没有符合条件的任务"
                action={
                  <button type="button" className="button" onClick={() => setFilters(NO_FILTERS)}>
                    清除筛选
                  </button>
                }
              />
            </div>
          ) : (
            <div className="task-grid">
              {page.map((task, i) => (
                <TaskCard key={keys[i]} task={task} clock={clock} onOpen={open} />
              ))}
            </div>
          )}
          {more !== null && (
            <button type="button" className="button task-more" onClick={() => setVisible((v) => v + PAGE_SIZE)}>
              {more}
            </button>
          )}
        </>
      )}
      {openTask && <TaskDetail task={openTask} clock={clock} onClose={() => setOpenId(null)} />}
    </div>
  );
}
