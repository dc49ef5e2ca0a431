import { clock, shortDateTime } from "../../core/format/time";

export interface AxisTimeLabel {
  t: number;
  text: string;
  anchor: "start" | "middle" | "end";
}

/** Ranges longer than a day and a half name the day in their labels. */
const DATE_FORM_ABOVE = 1.5 * 86400;

/**
 * The labels along the time axis: nine with a custom label function on a chart wider than
 * 540 px, three on narrow charts (below 400 px, or below 580 px when the labels carry dates),
 * else five; evenly spread over the range, the first anchored at its start, the last at its end.
 */
export function axisTimeLabels(t0: number, t1: number, width: number, timeLabel?: (t: number) => string): AxisTimeLabel[] {
  const dated = !timeLabel && t1 - t0 > DATE_FORM_ABOVE;
  const label = timeLabel ?? (dated ? shortDateTime : clock);
  let parts: number;
  if (timeLabel && width > 540) parts = 8;
  else if (width < 400 || (dated && width < 580)) parts = 2;
  else parts = 4;
  // A range of one instant would stack the same label on itself.
  if (t1 === t0) parts = 0;
  const labels: AxisTimeLabel[] = [];
  for (let i = 0; i <= parts; i++) {
    const t = t0 + ((t1 - t0) * i) / (parts || 1);
    labels.push({ t, text: label(t), anchor: i === 0 ? "start" : i === parts ? "end" : "middle" });
  }
  return labels;
}
