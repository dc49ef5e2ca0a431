import { durationMs, durationText, progressText, taskProgress, type TaskView } from "./task-view";

/** How long the task ran and how far it got; a bar while it runs with a known progress. */
export function TaskProgress({ task, now }: { task: TaskView; now: number }) {
  const duration = durationMs(task, now);
  const progress = taskProgress(task);
  const running = task.status === "running";
  let left;
  if (task.status === "queued") left = "等待开始";
  else if (duration === null) left = "耗时未记录";
  else {
    left = (
      <>
        {running ? "已运行" : "耗时"} <b>{durationText(duration)}</b>
      </>
    );
  }
  return (
    <span className="task-progress">
      <span className="task-progress-line">
        <span className="task-duration">{left}</span>
        <span className="task-percent">
          进度 <b>{progressText(progress)}</b>
        </span>
      </span>
      {running && progress !== null && (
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
