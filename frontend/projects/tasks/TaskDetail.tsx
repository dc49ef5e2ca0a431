import { Copy } from "lucide-react";
import { copyText, Modal } from "../../core/ui";
import type { Clock } from "./clock";
import { TaskProgress } from "./TaskProgress";
import { TaskStatusPill } from "./TaskStatus";
import { displayName, endTimeText, fullTime, messageText, startTimeText, type TaskView } from "./task-view";

/** The details of one task, drawn from its current record. */
export function TaskDetail({ task, clock, onClose }: { task: TaskView; clock: Clock; onClose: () => void }) {
  const idLabel = task.externalId !== "" ? "外部 ID" : "任务 ID";
  const id = task.externalId || task.id;
  return (
    <Modal title="任务详情" onClose={onClose}>
      <div className="task-detail">
        <div className="task-card-head">
          <strong className="task-name">{displayName(task)}</strong>
          <TaskStatusPill status={task.status} />
        </div>
        <TaskProgress task={task} clock={clock} />
        {/* A long message scrolls; focusable so that a keyboard can scroll it. */}
        <p className="task-detail-message" tabIndex={0}>
          {messageText(task)}
        </p>
        <dl className="task-facts">
          <dt>任务分组</dt>
          <dd>{task.group || "未分组"}</dd>
          <dt>{idLabel}</dt>
          <dd className="task-fact-id">
            <code>{id}</code>
            <button type="button" className="icon-button" aria-label="复制任务 ID" title="复制任务 ID" onClick={() => void copyText(id, "已复制任务 ID")}>
              <Copy size={14} aria-hidden />
            </button>
          </dd>
          <dt>开始时间</dt>
          <dd>{startTimeText(task)}</dd>
          <dt>最近上报</dt>
          <dd>{fullTime(task.updatedMs)}</dd>
          <dt>结束时间</dt>
          <dd>{endTimeText(task)}</dd>
        </dl>
      </div>
    </Modal>
  );
}
