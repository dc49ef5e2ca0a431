import { periodChoices, periodText } from "./periods";

export interface PeriodSelectProps {
  /** The period shown, or null when the record has none. */
  value: number | null;
  onChange: (seconds: number) => void;
}

/** "每 5 分钟" and the other standard periods, plus the collector's own. */
export function PeriodSelect({ value, onChange }: PeriodSelectProps) {
  const choices = periodChoices(value);
  return (
    <select className="select collector-period" aria-label="采集周期" value={value ?? ""} onChange={(event) => onChange(Number(event.target.value))}>
      {value === null && <option value="" disabled hidden />}
      {choices.map((seconds) => (
        <option key={seconds} value={seconds}>
          每 {periodText(seconds)}
        </option>
      ))}
    </select>
  );
}
