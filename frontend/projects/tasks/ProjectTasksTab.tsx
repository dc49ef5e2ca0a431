import { useQuery } from "@tanstack/react-query";
import { Code, Layers } from "lucide-react";
import { useState } from "react";
import { textOf } from "../../core/format";
import { field, tasksQueryOptions, type ProjectAnswer } from "../../core/query";
import { EmptyState, PanelBoundary, TasksSkeleton } from "../../core/ui";
import { ReportDialog } from "./ReportDialog";
import { TaskBoard } from "./TaskBoard";

export interface ProjectTasksTabProps {
  /** The project answer (GET /api/projects/{id}): its id, report key and ingest address are read. */
  project: ProjectAnswer | undefined;
}

/** The tasks the server reads at most. */
const TASK_LIMIT = 200;

/** A project's business tasks: the board over its last 200 tasks and the report interface. */
export function ProjectTasksTab({ project }: ProjectTasksTabProps) {
  const projectId = textOf(field(project, "summary", "project", "id"));
  // Without a project id the read would ask for every project's tasks.
  const tasks = useQuery({ ...tasksQueryOptions(projectId), enabled: projectId !== "" });
  const [reporting, setReporting] = useState(false);
  const list = Array.isArray(tasks.data) ? tasks.data : undefined;

  const failure = tasks.isError && (
    <div className="notice error task-error" role="alert">
      读取任务失败，{tasks.error.message}
      <button type="button" className="button" onClick={() => void tasks.refetch()}>
        重试
      </button>
    </div>
  );

  let body;
  if (tasks.isError && list === undefined) {
    body = failure;
  } else if (tasks.isPending) {
    body = <TasksSkeleton />;
  } else {
    // Tasks of an earlier read stay on the board under a failed refetch.
    body = (
      <>
        {failure}
        <TaskBoard
          key={projectId}
          tasks={list}
          actions={
            <button type="button" className="button" onClick={() => setReporting(true)}>
              <Code size={15} aria-hidden />
              上报接口
            </button>
          }
          empty={
            <div className="panel">
              <EmptyState
                icon={Layers}
                title="还没有业务任务"
                text="首次上报后，这里会自动显示任务状态、执行进度和耗时。"
                action={
                  <button type="button" className="button primary" onClick={() => setReporting(true)}>
                    接入任务上报
                  </button>
                }
              />
            </div>
          }
        />
        {list !== undefined && list.length >= TASK_LIMIT && <p className="task-limit">当前展示最近更新的 200 条任务</p>}
      </>
    );
  }

  return (
    <section className="task-board" aria-label="业务任务看板">
      <PanelBoundary resetKey={list}>{body}</PanelBoundary>
      {reporting && (
        <ReportDialog
          ingestUrl={textOf(field(project, "ingestUrl"))}
          ingestToken={textOf(field(project, "summary", "project", "ingestToken"))}
          onClose={() => setReporting(false)}
        />
      )}
    </section>
  );
}
