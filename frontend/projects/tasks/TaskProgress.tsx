import type { Clock } from "./clock";
import { durationMs, durationText, progressText, taskProgress, type TaskView } from "./task-view";
import { useClockValue } from "./use-clock";

/** How long the task ran and how far it got; a bar while it runs with a known progress. */
export function TaskProgress({ task, clock }: { task: TaskView; clock: Clock }) {
  const progress = taskProgress(task);
  return (
    <span className="task-progress">
      <span className="task-progress-line">
        <TaskDuration task={task} clock={clock} />
        <span className="task-percent">
          进度 <b>{progressText(progress)}</b>
        </span>
      </span>
      {task.status === "running" && progress !== null && (
        <span
          className="task-bar"
          role="progressbar"
          aria-label="任务进度"
          aria-valuemin={0}
          aria-valuemax={100}
          aria-valuenow={Math.round(progress)}
        >
          <span className="task-bar-fill" style={{ width: `${progress}%` }} />
        </span>
      )}
    </span>
  );
}

/** The duration follows the clock on its own: a tick renders it, not the card around it. */
function TaskDuration({ task, clock }: { task: TaskView; clock: Clock }) {
  const text = useClockValue(clock, (now) => {
    const ms = durationMs(task, now);
    return ms === null ? null : durationText(ms);
  });
  let content;
  if (task.status === "queued") content = "等待开始";
  else if (text === null) content = "耗时未记录";
  else {
    // Sized to the text (the digits are all one width), so that a new text leaves its line alone.
    content = (
      <>
        {task.status === "running" ? "已运行" : "耗时"} <b style={{ width: `${text.length}ch` }}>{text}</b>
      </>
    );
  }
  return <span className="task-duration">{content}</span>;
}
