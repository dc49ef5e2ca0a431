import type { DeskRelease, DeskRepo } from "./desk";

// The texts the delivery page writes from the desk's records.

/** Version and the first 8 characters of the sha, joined by " · "; "暂无成功部署" for no release. */
export function releaseLabel(release: Pick<DeskRelease, "version" | "sha"> | null | undefined): string {
  if (!release) return "暂无成功部署";
  const label = [release.version, release.sha.slice(0, 8)].filter((part) => part !== "").join(" · ");
  return label === "" ? "—" : label;
}

/** The branch checked out, else the one linked; a head without a branch is a detached HEAD. */
export function branchText(repo: Pick<DeskRepo, "headBranch" | "branch" | "head">): string {
  return repo.headBranch || repo.branch || (repo.head ? "分离 HEAD" : "分支待确认");
}

/** The branch and, when the checkout is known, the first 8 characters of its commit. */
export function branchLine(repo: Pick<DeskRepo, "headBranch" | "branch" | "head">): string {
  return repo.head ? `${branchText(repo)} · ${repo.head.slice(0, 8)}` : branchText(repo);
}

/** The newest confirmed deployment of a repository (releases come newest first). */
export function latestSuccess(releases: readonly DeskRelease[], repoId: string): DeskRelease | undefined {
  return releases.find((r) => r.repoId === repoId && r.status === "success");
}

export type Tone = "warn" | "accent" | "ok" | "unknown";

export const TICKET_STATUSES = [
  { id: "open", label: "待处理", tone: "warn" },
  { id: "working", label: "修复中", tone: "accent" },
  { id: "verifying", label: "待验证", tone: "accent" },
  { id: "resolved", label: "已解决", tone: "ok" },
] as const satisfies readonly { id: string; label: string; tone: Tone }[];

export type TicketStatus = (typeof TICKET_STATUSES)[number]["id"];

export const isTicketStatus = (value: string): value is TicketStatus => TICKET_STATUSES.some((s) => s.id === value);

/** A ticket status's label and colour; a status the page does not know shows as it came, uncoloured. */
export function ticketStatus(status: string): { label: string; tone: Tone } {
  const known = TICKET_STATUSES.find((s) => s.id === status);
  return known ? { label: known.label, tone: known.tone } : { label: status || "—", tone: "unknown" };
}

/** "严重", "提示", and "警告" for warnings and anything else. */
export function severityLabel(severity: string): string {
  return severity === "critical" ? "严重" : severity === "info" ? "提示" : "警告";
}

const TICKET_TIME = new Intl.DateTimeFormat("zh-CN", { month: "2-digit", day: "2-digit", hour: "2-digit", minute: "2-digit", hourCycle: "h23" });

/** Two-digit month, day, hour and minute in local time, "01/03 22:52"; "" for no time. */
export function ticketTime(ms: number | null): string {
  return ms === null ? "" : TICKET_TIME.format(ms);
}

/** What an alert's state reads beside a ticket. */
export function alertState(status: string): string {
  return status === "resolved" ? "已恢复" : status === "acked" ? "已确认" : "告警中";
}
