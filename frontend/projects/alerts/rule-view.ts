import { finite, textOf } from "../../core/format";

/** A threshold rule as the rules panel draws it. */
export interface RuleView {
  id: string;
  name: string;
  metric: string;
  op: string;
  threshold: string;
  /** Samples in a row that must cross the threshold; null when not a number. */
  for: number | null;
  critical: boolean;
}

export function readRule(raw: unknown): RuleView {
  const r = (typeof raw === "object" && raw !== null ? raw : {}) as Record<string, unknown>;
  return {
    id: textOf(r.id),
    name: textOf(r.name),
    metric: textOf(r.metric),
    op: textOf(r.op),
    threshold: textOf(r.threshold),
    for: finite(r.for),
    critical: r.severity === "critical",
  };
}

export function readRules(raw: unknown): RuleView[] {
  return Array.isArray(raw) ? raw.map(readRule) : [];
}

/** "srv.disk_pct > 85 · 连续 2 次"; the consecutive part only when more than one sample is needed. */
export function ruleLine(rule: RuleView): string {
  const condition = [rule.metric, rule.op, rule.threshold].filter((p) => p !== "").join(" ");
  return rule.for !== null && rule.for > 1 ? `${condition} · 连续 ${rule.for} 次` : condition;
}
