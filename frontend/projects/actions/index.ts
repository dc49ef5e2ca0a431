/**
 * Operation actions. `ActionRow` takes one action (read with `readActions` from the project
 * answer's `actions`) and the number of unfinished business tasks (`unfinishedTasks` of the
 * answer's `summary.tasks24h`); "执行" asks first, then POSTs /api/actions/{id}/run and shows the
 * output in the row.
 */
export { ActionRow, type ActionRowProps } from "./ActionRow";
export { readActions, unfinishedTasks, type ActionView } from "./action-view";
