/**
 * A project's business tasks tab. Props: `project`, the whole project answer
 * (GET /api/projects/{id}), of which it reads `summary.project.id`, `summary.project.ingestToken`
 * and `ingestUrl`; it reads the tasks itself (GET /api/tasks?project={id}&limit=200). Mount it
 * with `key` set to the project id, so that another project starts with a fresh board.
 */
export { ProjectTasksTab, type ProjectTasksTabProps } from "./ProjectTasksTab";

/**
 * The task board alone (also used by the public status board). Props: `tasks`, the task records
 * (outside input, read defensively); optional `actions`, extra controls at the end of the filter
 * row; optional `empty`, shown when there are no tasks at all.
 */
export { TaskBoard, type TaskBoardProps } from "./TaskBoard";
