import { statusLabel, timeAgo } from "../../core/format";
import type { Status } from "../../core/types/status";
import type { LaneRow } from "./lane-row";

// The side of a project lane (pills and the latest line), its entrance delay, and how many lanes
// from the top of a list can come into view.

export type LanePill = { kind: "alerts"; text: string } | { kind: "tasks"; text: string } | { kind: "status"; status: Status; text: string };

/** Danger pills for open alerts and failed tasks; with neither, one pill with the status. */
export function lanePills(row: Pick<LaneRow, "openAlerts" | "failedTasks" | "status">): LanePill[] {
  const pills: LanePill[] = [];
  if (row.openAlerts > 0) pills.push({ kind: "alerts", text: `${row.openAlerts} 告警` });
  if (row.failedTasks > 0) pills.push({ kind: "tasks", text: `${row.failedTasks} 任务失败` });
  if (pills.length === 0) pills.push({ kind: "status", status: row.status, text: statusLabel(row.status) });
  return pills;
}

export interface LatestLine {
  text: string;
  /** The activity's text as the tooltip; none for the collector count. */
  title?: string;
}

/** The time-ago and text of the latest activity; without one, the number of collectors. */
export function latestLine(row: Pick<LaneRow, "lastActivity" | "collectors">, nowMs = Date.now()): LatestLine {
  const activity = row.lastActivity;
  if (!activity) return { text: `${row.collectors.length} 个采集器` };
  const ago = timeAgo(activity.at, nowMs);
  return activity.text === "" ? { text: ago } : { text: `${ago} · ${activity.text}`, title: activity.text };
}

export const LANE_STEP_MS = 45;
export const LANE_MAX_STEPS = 10;

/** The rise-in delay of the lane at `index`: one step per lane, up to ten steps (reduced motion drops the animation in CSS). */
export function laneDelay(index: number): number {
  if (!(index > 0)) return 0;
  return Math.min(Math.floor(index), LANE_MAX_STEPS) * LANE_STEP_MS;
}

/**
 * How many lanes from the top of a list are in view, or close enough that the browser draws them
 * ahead: about two and a half window heights of 150 px lanes on a tall window.
 */
export const LANES_IN_REACH = 20;
