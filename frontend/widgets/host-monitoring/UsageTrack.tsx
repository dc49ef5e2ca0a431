import { percentText } from "./number-text";
import { trackFill } from "./usage-track";

export interface UsageTrackProps {
  /** Use in percent; values out of 0..100 are drawn clamped, the text keeps the reading. */
  value: unknown;
  /** Accessible name, such as "内存使用率". */
  label: string;
  /** Tooltip; defaults to none. */
  title?: string;
  small?: boolean;
}

/** A meter from 0 to 100 % whose fill keeps at least 2 px while the use is above 0. */
export function UsageTrack({ value, label, title, small = false }: UsageTrackProps) {
  const fill = trackFill(value);
  return (
    <div
      className={`usage-track${small ? " small" : ""}`}
      role="meter"
      aria-label={label}
      aria-valuemin={0}
      aria-valuemax={100}
      aria-valuenow={fill?.now ?? 0}
      aria-valuetext={percentText(value)}
      title={title}
    >
      {fill && <span className={`usage-fill ${fill.level}`} style={{ width: `${fill.percent}%`, minWidth: fill.minPx }} />}
    </div>
  );
}
