import { isRecord } from "../../core/types/loose";
import type { CollectorView } from "./collector-view";
import { parsePeriod } from "./periods";

// The custom script data source dialog: its fields, when they can be saved, what is sent and what
// the toast says afterwards.

export interface SourceForm {
  name: string;
  prefix: string;
  /** As typed; checked by `parsePeriod`. */
  period: string;
  script: string;
}

/** Reads the star and fork counts of a public repository and prints them as metrics. */
export const EXAMPLE_SCRIPT = `python3 - <<'PY'
import json, urllib.request

repo = "octocat/Hello-World"
request = urllib.request.Request(
    "https://api.github.com/repos/" + repo,
    headers={"User-Agent": "Tervala", "Accept": "application/vnd.github+json"},
)
with urllib.request.urlopen(request, timeout=15) as answer:
    data = json.load(answer)
print(json.dumps({"metrics": {"stars": data["stargazers_count"], "forks": data["forks_count"]}}))
PY
`;

/** What a new data source starts with. */
export const NEW_SOURCE: Readonly<SourceForm> = { name: "GitHub 仓库统计", prefix: "github.", period: "3600", script: EXAMPLE_SCRIPT };

/** What the dialog shows after a data source was added: nothing, so saving again cannot repeat it. */
export const BLANK_SOURCE: Readonly<SourceForm> = { name: "", prefix: "", period: "3600", script: "" };

/** The fields for editing a collector, from its current record; a missing field takes the new source's value. */
export function sourceForm(collector?: Pick<CollectorView, "name" | "prefix" | "interval" | "command">): SourceForm {
  if (!collector) return { ...NEW_SOURCE };
  return {
    name: collector.name || NEW_SOURCE.name,
    prefix: collector.prefix || NEW_SOURCE.prefix,
    period: collector.interval !== null ? String(collector.interval) : NEW_SOURCE.period,
    script: collector.command || NEW_SOURCE.script,
  };
}

export type SourceProblem = "name" | "prefix" | "period" | "script";

/** What keeps the form from being saved, by field. */
export function sourceProblems(form: SourceForm): SourceProblem[] {
  const problems: SourceProblem[] = [];
  if (form.name.trim() === "") problems.push("name");
  if (form.prefix.trim() === "") problems.push("prefix");
  if (parsePeriod(form.period) === null) problems.push("period");
  if (form.script.trim() === "") problems.push("script");
  return problems;
}

export interface SourceBody {
  id?: string;
  name: string;
  prefix: string;
  interval: number;
  command: string;
  confirmed: true;
}

/** The body of POST /api/projects/{id}/sources, or null while the form cannot be saved. */
export function sourceBody(form: SourceForm, id?: string): SourceBody | null {
  const interval = parsePeriod(form.period);
  if (interval === null || sourceProblems(form).length > 0) return null;
  return { ...(id ? { id } : {}), name: form.name.trim(), prefix: form.prefix.trim(), interval, command: form.script, confirmed: true };
}

export const RUN_CONFIRM = "确认以 Tervala 服务进程的权限在本机运行此脚本，并按计划重复执行？";
export const DEMO_SAVED = "已添加演示指标，未执行脚本";
export const FIRST_RUN_FAILED = "已保存，首次采集异常，请检查采集器";

/** The toast after a save: the demo's note; on "ok" every collected metric with the prefix in front, joined by "、". */
export function savedToast(demo: boolean, answer: unknown, prefix: string): string {
  if (demo) return DEMO_SAVED;
  const a = isRecord(answer) ? answer : {};
  if (a.status !== "ok") return FIRST_RUN_FAILED;
  const names = isRecord(a.values) ? Object.keys(a.values).map((key) => prefix + key) : [];
  return names.length === 0 ? "已采集" : "已采集 " + names.join("、");
}
