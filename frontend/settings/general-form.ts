import type { SettingsView } from "./read-settings";

export interface GeneralValues {
  instanceName: string;
  publicUrl: string;
  usageCurve: "cumulative" | "interval";
  usageBucketMinutes: number;
  defaultInterval: number | null;
}

export type GeneralEdits = Partial<GeneralValues>;

export const INTERVALS = [60, 120, 300, 600, 900, 1800, 3600];
export const BUCKETS = [5, 15, 30, 60];

export const minutesLabel = (minutes: number): string => (minutes === 60 ? "1 小时" : `${minutes} 分钟`);
export const intervalLabel = (seconds: number): string => (seconds % 60 === 0 ? minutesLabel(seconds / 60) : `${seconds} 秒`);

/** The interval choices; a saved period outside them stays offered (and chosen). */
export const intervalChoices = (saved: number | null): number[] =>
  saved !== null && !INTERVALS.includes(saved) ? [...INTERVALS, saved].sort((a, b) => a - b) : INTERVALS;

export function savedGeneral(s: SettingsView): GeneralValues {
  return {
    instanceName: s.instanceName,
    publicUrl: s.publicUrl,
    usageCurve: s.usageCurve,
    usageBucketMinutes: s.usageBucketMinutes,
    defaultInterval: s.defaultInterval,
  };
}

/** The PATCH body: the values shown (saved ones under the edits); an unknown interval is left out. */
export function generalPatch(shown: GeneralValues): Record<string, unknown> {
  const { defaultInterval, ...rest } = shown;
  return defaultInterval === null ? { ...rest } : { ...rest, defaultInterval };
}

/**
 * The edits left after a save of `sent`: a field edited again while the save ran keeps its newer
 * value; the rest are dropped, so the form shows the server's values.
 */
export function editsAfterSave(edits: GeneralEdits, sent: GeneralEdits): GeneralEdits {
  const left: GeneralEdits = {};
  for (const key of Object.keys(edits) as (keyof GeneralValues)[]) {
    if (edits[key] !== sent[key]) Object.assign(left, { [key]: edits[key] });
  }
  return left;
}
