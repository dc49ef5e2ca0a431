import { curveLabel } from "../../core/format";
import { ownRange } from "./usage-range";

// The usage chart widget's settings, read without trusting their shape.

export type UsageLayout = "projects" | "projectOverlay" | "bars";

export interface UsageSettings {
  id: string;
  title: string;
  layout: UsageLayout;
  unit?: string;
  /** `config.kind` "line" draws lines only. */
  fill: boolean;
  decimals?: number;
  code?: string;
  height?: number;
  columns?: number;
  range: ReturnType<typeof ownRange>;
}

type Loose = Record<string, unknown>;
const rec = (v: unknown): Loose => (v !== null && typeof v === "object" && !Array.isArray(v) ? (v as Loose) : {});
const num = (v: unknown) => (typeof v === "number" && Number.isFinite(v) ? v : undefined);
const str = (v: unknown) => (typeof v === "string" && v !== "" ? v : undefined);

export function usageSettings(widget: unknown): UsageSettings {
  const w = rec(widget);
  const config = rec(w.config);
  const view = rec(config.view);
  const layout = config.usageLayout === "projects" || config.usageLayout === "projectOverlay" ? config.usageLayout : "bars";
  const height = num(view.height);
  const columns = num(view.columns);
  return {
    id: str(w.id) ?? "",
    title: str(w.title) ?? "",
    layout,
    unit: str(config.unit),
    fill: config.kind !== "line",
    decimals: num(config.decimals),
    code: str(view.code),
    height: height !== undefined && height > 0 ? height : undefined,
    columns: columns !== undefined && columns >= 1 && columns <= 12 ? Math.round(columns) : undefined,
    range: ownRange(config),
  };
}

export interface UsageDataFacts {
  usageCurve?: string;
  bucketMinutes?: number;
  from?: number;
  to?: number;
}

export function usageDataFacts(data: unknown): UsageDataFacts {
  const d = rec(data);
  const bucket = num(d.usageBucketMinutes);
  return {
    usageCurve: str(d.usageCurve),
    bucketMinutes: bucket !== undefined && bucket > 0 ? bucket : undefined,
    from: num(d.from),
    to: num(d.to),
  };
}

/**
 * The curve label of the title row, for the project layouts without custom code: a curve the answer
 * does not name is cumulative. Without an answer (yet) there is no curve to name.
 */
export function titleCurveLabel(settings: UsageSettings, facts: UsageDataFacts | undefined): string | null {
  if (settings.layout === "bars" || settings.code || !facts) return null;
  return curveLabel(facts.usageCurve, facts.bucketMinutes);
}
