import { timeAgo } from "../../core/format";
import { channelTypeLabel, severityShort } from "./channel-types";
import type { ChannelRecord, ProjectChoice } from "./read-channels";

/** The facts line of a channel: type, severity, linked project, last push. */
export function channelFacts(channel: ChannelRecord, projects: readonly ProjectChoice[], nowMs = Date.now()): string {
  const parts = [channelTypeLabel(channel.type) || "—"];
  const severity = severityShort(channel.minSeverity);
  if (severity) parts.push(severity);
  if (channel.projectId) parts.push(projects.find((p) => p.id === channel.projectId)?.name ?? "指定项目");
  let line = parts.join(" · ");
  if (channel.lastSentAt !== null) line += " · 上次推送 " + timeAgo(channel.lastSentAt, nowMs);
  return line;
}
