import { num, object, optional, str, type Shape } from "./shape";

export type TaskStatus = "queued" | "running" | "success" | "failed" | "cancelled";

/** One business job as reported to the server under its external id. */
export interface Task {
  id: string;
  projectId: string;
  externalId: string;
  name: string;
  group: string;
  status: TaskStatus;
  progress: number;
  message: string;
  startedAt: string;
  /** Present once the job ended. */
  finishedAt?: string;
  updatedAt: string;
}

/** Tasks counted by status, plus the total. */
export interface TaskCounts {
  success: number;
  failed: number;
  running: number;
  queued: number;
  cancelled: number;
  total: number;
}

export const taskShape: Shape<Task> = {
  id: str,
  projectId: str,
  externalId: str,
  name: str,
  group: str,
  status: str,
  progress: num,
  message: str,
  startedAt: str,
  finishedAt: optional(str),
  updatedAt: str,
};
export const taskCheck = object<Task>(taskShape);

export const taskCountsShape: Shape<TaskCounts> = {
  success: num,
  failed: num,
  running: num,
  queued: num,
  cancelled: num,
  total: num,
};
export const taskCountsCheck = object<TaskCounts>(taskCountsShape);
