import { Layers } from "lucide-react";
import type { StatusCounts } from "./task-filter";
import { STATUS_ICONS } from "./TaskStatus";
import { statusInfo, TASK_STATUSES } from "./task-view";

export interface StatusStripProps {
  counts: StatusCounts;
  selected: string;
  onSelect: (status: string) => void;
  /** Inert when the board has no tasks at all. */
  disabled: boolean;
}

/** Counts per status that double as the status filter; pressing the chosen one returns to all. */
export function StatusStrip({ counts, selected, onSelect, disabled }: StatusStripProps) {
  const items = [
    { id: "", label: "全部任务", Icon: Layers, count: counts.all },
    ...TASK_STATUSES.map((s) => ({ id: s, label: statusInfo(s).label, Icon: STATUS_ICONS[s], count: counts[s] })),
  ];
  return (
    <div className="task-summary" role="group" aria-label="按任务状态筛选">
      {items.map(({ id, label, Icon, count }) => (
        <button
          key={id || "all"}
          type="button"
          className="task-summary-item"
          data-status={id || "all"}
          aria-pressed={selected === id}
          disabled={disabled}
          onClick={() => onSelect(selected === id ? "" : id)}
        >
          <Icon size={15} aria-hidden />
          <span>{label}</span>
          <b>{count}</b>
        </button>
      ))}
    </div>
  );
}
