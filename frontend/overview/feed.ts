import { isRecord, records, str, type Loose } from "./read-overview";

// Recent activity and open alerts as the lower row lists them.

export type ActivityIcon = "task" | "alert" | "action" | "project";

export interface ActivityEntry {
  key: string;
  to: string;
  icon: ActivityIcon;
  /** The project's name, or "全局" without a known project. */
  where: string;
  text: string;
  at: unknown;
}

const projectPath = (id: string) => (id ? "/projects/" + encodeURIComponent(id) : "/projects");

export function activityEntries(answer: unknown, names: ReadonlyMap<string, string>, limit = 6): ActivityEntry[] {
  return records(isRecord(answer) ? answer.activity : undefined)
    .slice(0, limit)
    .map((a: Loose, i) => {
      const projectId = str(a.projectId);
      const kind = str(a.kind);
      return {
        key: str(a.id) || String(i),
        to: projectPath(projectId),
        icon: kind === "task" || kind === "alert" || kind === "action" ? kind : "project",
        where: names.get(projectId) || "全局",
        text: str(a.text),
        at: a.at,
      };
    });
}

export interface AlertEntry {
  key: string;
  critical: boolean;
  title: string;
  where: string;
  severity: string;
  message: string;
  createdAt: unknown;
}

/** "严重" for critical, "警告" for warning, "提示" for any other severity. */
export function severityLabel(severity: unknown): string {
  if (severity === "critical") return "严重";
  if (severity === "warning") return "警告";
  return "提示";
}

export function alertEntries(answer: unknown, names: ReadonlyMap<string, string>): AlertEntry[] {
  return records(isRecord(answer) ? answer.alerts : undefined).map((a, i) => ({
    key: str(a.id) || String(i),
    critical: a.severity === "critical",
    title: str(a.title),
    where: names.get(str(a.projectId)) || "全局",
    severity: severityLabel(a.severity),
    message: str(a.message),
    createdAt: a.createdAt,
  }));
}
