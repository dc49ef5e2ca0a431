import { memo } from "react";
import { timeAgo } from "../../core/format";
import { slowTime, type Clock } from "./clock";
import { TaskProgress } from "./TaskProgress";
import { TaskStatusPill } from "./TaskStatus";
import { displayName, fullTime, messageText, type TaskView } from "./task-view";
import { useClockValue } from "./use-clock";

// A card shows three lines of the message; the details show all of it.
const CARD_MESSAGE_LIMIT = 400;

export interface TaskCardProps {
  task: TaskView;
  /** The board's clock; only the card's time texts follow it, so a tick renders no card. */
  clock: Clock;
  onOpen: (id: string) => void;
}

/** One task as a card; pressing it opens the task's details. */
export const TaskCard = memo(function TaskCard({ task, clock, onOpen }: TaskCardProps) {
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
      <TaskProgress task={task} clock={clock} />
      <span className="task-foot">
        {task.group !== "" && <span className="task-group">{task.group}</span>}
        <span className="task-id">{task.externalId || task.id}</span>
        {task.updatedMs !== null && <TaskUpdated task={task} updatedMs={task.updatedMs} clock={clock} />}
      </span>
    </button>
  );
});

/** When the task last reported: by the second while it runs, else on the slow clock. */
function TaskUpdated({ task, updatedMs, clock }: { task: TaskView; updatedMs: number; clock: Clock }) {
  const running = task.status === "running";
  const ago = useClockValue(clock, (now) => timeAgo(updatedMs / 1000, running ? now : slowTime(now)));
  return (
    <span className="task-updated" title={fullTime(updatedMs)}>
      {ago}更新
    </span>
  );
}
