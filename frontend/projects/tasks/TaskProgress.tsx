import { useCallback } from "react";
import type { Clock } from "./clock";
import { durationMs, durationText, progressText, taskProgress, type TaskView } from "./task-view";
import { useClockText, useClockValue } from "./use-clock";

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
        <span className="task-bar" role="progressbar" aria-label="任务进度" aria-valuemin={0} aria-valuemax={100} aria-valuenow={Math.round(progress)}>
          <span className="task-bar-fill" style={{ width: `${progress}%` }} />
        </span>
      )}
    </span>
  );
}

/** The duration follows the clock on its own: a tick renders neither it nor the card around it. */
function TaskDuration({ task, clock }: { task: TaskView; clock: Clock }) {
  // Renders only when the duration comes or goes, or its text changes length (an hour passed).
  const length = useClockValue(clock, (now) => {
    const ms = durationMs(task, now);
    return ms === null ? null : durationText(ms).length;
  });
  let content;
  if (task.status === "queued") content = "等待开始";
  else if (length === null) content = "耗时未记录";
  else {
    content = (
      <>
        {task.status === "running" ? "已运行" : "耗时"} <DurationText task={task} clock={clock} length={length} />
      </>
    );
  }
  return <span className="task-duration">{content}</span>;
}

/** Sized to its text (the digits are all one width), so that a new text leaves its line alone. */
function DurationText({ task, clock, length }: { task: TaskView; clock: Clock; length: number }) {
  const text = useCallback((now: number) => durationText(durationMs(task, now)), [task]);
  return <b ref={useClockText<HTMLElement>(clock, text)} style={{ width: `${length}ch` }} />;
}
