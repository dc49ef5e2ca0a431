import { readingOf, percentText } from "./number-text";
import { UsageTrack } from "./UsageTrack";

export interface TinyMeterProps {
  /** Shown name and `data-metric`, such as "CPU". */
  name: string;
  /** Use in percent; the track shows only when it is present. */
  value: unknown;
  /** Shown instead of the percentage text, such as "1.3 GB". */
  text?: string;
}

/** A name with a bold reading and, when there is a value, a usage track below. */
export function TinyMeter({ name, value, text }: TinyMeterProps) {
  const pct = percentText(value);
  return (
    <div className="tiny-meter" data-metric={name} title={`${name} ${pct}`}>
      <div className="tiny-meter-head">
        <span>{name}</span>
        <b>{text ?? pct}</b>
      </div>
      {readingOf(value) !== undefined && <UsageTrack value={value} label={`${name}使用率`} small />}
    </div>
  );
}
