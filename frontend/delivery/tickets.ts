import type { DeskRelease, DeskRepo, DeskTicket } from "./desk";
import { severityLabel, ticketTime } from "./labels";

// The ticket list's paging and the facts shown beside a ticket.

export const FIRST_TICKETS = 6;
export const MORE_TICKETS = 10;

/** How many tickets show after one more press of "显示更多工单". */
export const moreTickets = (shown: number) => shown + MORE_TICKETS;

/** The tickets shown and whether the button for more is offered. */
export function ticketPage<T>(tickets: readonly T[], shown: number): { visible: T[]; more: boolean } {
  return { visible: tickets.slice(0, shown), more: tickets.length > shown };
}

/** The ticket's muted line: time, repository name (or "项目工单") and severity. */
export function ticketMeta(ticket: DeskTicket, repos: readonly DeskRepo[]): string {
  const repo = ticket.repoId ? repos.find((r) => r.id === ticket.repoId) : undefined;
  return [ticketTime(ticket.at), repo?.name || "项目工单", severityLabel(ticket.severity)].filter((part) => part !== "").join(" · ");
}

/** The release the ticket was filed against, when it is among the releases. */
export function deploymentOf(ticket: DeskTicket, releases: readonly DeskRelease[]): DeskRelease | undefined {
  return ticket.deploymentId ? releases.find((r) => r.id === ticket.deploymentId) : undefined;
}

/** The newest confirmed release of the ticket's repository made after the fault. */
export function releaseAfter(ticket: DeskTicket, releases: readonly DeskRelease[]): DeskRelease | undefined {
  const at = ticket.at;
  if (!ticket.repoId || at === null) return undefined;
  return releases.find((r) => r.repoId === ticket.repoId && r.status === "success" && r.at !== null && r.at > at);
}
