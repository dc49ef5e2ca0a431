import { object, str, type Shape } from "./shape";

/** One entry of recent activity, newest first in lists. */
export interface Activity {
  id: string;
  /** Empty for global entries. */
  projectId: string;
  /** "task", "alert", "action", "project" or another kind. */
  kind: string;
  text: string;
  /** ISO 8601 time. */
  at: string;
}

export const activityShape: Shape<Activity> = { id: str, projectId: str, kind: str, text: str, at: str };
export const activityCheck = object<Activity>(activityShape);
