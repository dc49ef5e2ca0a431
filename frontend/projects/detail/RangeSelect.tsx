import { Clock, LoaderCircle } from "lucide-react";
import { rangeChoices, type RangeKey } from "../../core/format";

/** The board's range choice; the clock turns into a spinner while a new range loads. */
export function RangeSelect({ value, loading, onChange }: { value: RangeKey; loading: boolean; onChange: (range: RangeKey) => void }) {
  const Icon = loading ? LoaderCircle : Clock;
  return (
    <label className="board-range" title="切换项目监控的时间范围">
      <Icon size={15} className={loading ? "spin" : undefined} aria-hidden />
      <select className="select" aria-label="监控时间范围" value={value} onChange={(e) => onChange(e.target.value as RangeKey)}>
        {rangeChoices().map((c) => (
          <option key={c.key} value={c.key}>
            近 {c.label}
          </option>
        ))}
      </select>
    </label>
  );
}
