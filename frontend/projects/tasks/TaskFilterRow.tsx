import { Search } from "lucide-react";
import type { ReactNode } from "react";
import { DAY_CHOICES, ORDERS, type TaskFilters, type TaskOrder } from "./task-filter";

export interface TaskFilterRowProps {
  filters: TaskFilters;
  order: TaskOrder;
  groups: readonly string[];
  onFilters: (change: Partial<TaskFilters>) => void;
  onOrder: (order: TaskOrder) => void;
  actions?: ReactNode;
}

/** Search, group, update time and order, then the board's extra controls. */
export function TaskFilterRow({ filters, order, groups, onFilters, onOrder, actions }: TaskFilterRowProps) {
  const showGroups = groups.length > 1 || filters.group !== "";
  return (
    <div className="project-filters task-tools">
      <label className="task-search">
        <Search size={15} aria-hidden />
        <input
          type="search"
          className="input"
          placeholder="搜索任务、ID 或消息"
          aria-label="搜索任务"
          value={filters.search}
          onChange={(e) => onFilters({ search: e.target.value })}
        />
      </label>
      {showGroups && (
        <select className="select" aria-label="任务分组" value={filters.group} onChange={(e) => onFilters({ group: e.target.value })}>
          <option value="">全部分组</option>
          {groups.map((g) => (
            <option key={g} value={g}>
              {g}
            </option>
          ))}
        </select>
      )}
      <select className="select" aria-label="更新时间" value={filters.days} onChange={(e) => onFilters({ days: Number(e.target.value) })}>
        {DAY_CHOICES.map((c) => (
          <option key={c.days} value={c.days}>
            {c.label}
          </option>
        ))}
      </select>
      <select className="select" aria-label="排序" value={order} onChange={(e) => onOrder(e.target.value as TaskOrder)}>
        {ORDERS.map((o) => (
          <option key={o.id} value={o.id}>
            {o.label}
          </option>
        ))}
      </select>
      {actions}
    </div>
  );
}
