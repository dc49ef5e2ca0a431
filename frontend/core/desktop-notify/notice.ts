/** What a desktop notification of an alert says, and where a click on it leads. */
export interface AlertNotice {
  title: string;
  body: string;
  /** The alert's id: a repeat of the same alert replaces its notification. */
  tag: string;
  path: string;
}

export const ALERTS_ROUTE = "/alerts";

/** The alerts of the project the alert names, or the alert centre. */
export function alertPath(projectId: string | undefined): string {
  return projectId === undefined ? ALERTS_ROUTE : `/projects/${encodeURIComponent(projectId)}/alerts`;
}

/** A route of the page root ("/…", not "//…", no backslash or blank), else the alert centre. */
export function pageRoute(path: string): string {
  return /^\/(?![/\\])[^\\\s]*$/.test(path) && path.length <= 2048 ? path : ALERTS_ROUTE;
}
