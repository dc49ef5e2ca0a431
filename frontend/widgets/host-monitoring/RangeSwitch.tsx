export interface RangeSwitchProps<T extends string> {
  ranges: readonly T[];
  value: T;
  onChange: (value: T) => void;
  /** Accessible name of the group. */
  label: string;
  /** Button text of a key; the key itself by default. */
  text?: (key: T) => string;
  className?: string;
}

/** A row of toggle buttons, the current one pressed. */
export function RangeSwitch<T extends string>({ ranges, value, onChange, label, text, className = "" }: RangeSwitchProps<T>) {
  return (
    <div className={`range-seg ${className}`.trim()} role="group" aria-label={label}>
      {ranges.map((r) => (
        <button key={r} type="button" aria-pressed={r === value} onClick={() => onChange(r)}>
          {text ? text(r) : r}
        </button>
      ))}
    </div>
  );
}
