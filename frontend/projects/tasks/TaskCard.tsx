import { memo } from "react";
import { timeAgo } from "../../core/format";
import { TaskProgress } from "./TaskProgress";
import { TaskStatusPill } from "./TaskStatus";
import { displayName, fullTime, messageText, type TaskView } from "./task-view";

// A card shows three lines of the message; the details show all of it.
const CARD_MESSAGE_LIMIT = 400;

export interface TaskCardProps {
  task: TaskView;
  /** The board's clock; cards of tasks that do not run get the slow clock, so a tick skips them. */
  now: number;
  onOpen: (id: string) => void;
}

/** One task as a card; pressing it opens the task's details. */
export const TaskCard = memo(function TaskCard({ task, now, onOpen }: TaskCardProps) {
  const name = displayName(task);
  return (
    <button type="button" className="panel task-card" data-status={task.status} onClick={() => onOpen(task.id)}>
      <span className="task-card-head">
        <span className="task-name" title={name}>
          {name}
        </span>
        <TaskStatusPill status={task.status} />
      </span>
      <span className="task-message">{messageText(task).slice(0, CARD_MESSAGE_LIMIT)}</span>
      <TaskProgress task={task} now={now} />
      <span className="task-foot">
        {task.group !== "" && <span className="task-group">{task.group}</span>}
        <span className="task-id">{task.externalId || task.id}</span>
        {task.updatedMs !== null && (
          <span className="task-updated" title={fullTime(task.updatedMs)}>
            {timeAgo(task.updatedMs / 1000, now)}更新
          </span>
        )}
      </span>
    </button>
  );
});
