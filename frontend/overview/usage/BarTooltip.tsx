import { barDetail } from "./bar-labels";
import type { Breakdown, UsageGroup } from "./groups";
import { barTip } from "./tooltip-rows";
import { usageValueText } from "./usage-text";

/** The read-out of a hovered bar, beside it on the side with more room. */
export function BarTooltip({
  breakdown,
  groups,
  bar,
  total,
  unit,
}: {
  breakdown: Breakdown;
  groups: UsageGroup[];
  bar: number;
  total: number | null;
  unit?: string;
}) {
  const tip = barTip(groups, bar);
  const centre = (bar + 0.5) / Math.max(1, breakdown.bars);
  const side =
    centre < 0.5
      ? { left: `calc(${((bar + 1) / Math.max(1, breakdown.bars)) * 100}% + 8px)` }
      : { right: `calc(${(1 - bar / Math.max(1, breakdown.bars)) * 100}% + 8px)` };
  return (
    <div className="usage-tip" style={side} role="presentation">
      <div className="usage-tip-head">{barDetail(breakdown, bar)}</div>
      <div className="usage-tip-total">{total === null ? "暂无采样" : usageValueText(total, unit)}</div>
      {/* Rows by place, not by project: a hover then changes texts instead of rebuilding rows. */}
      {tip.top.map((row, i) => (
        <div key={i} className="usage-tip-row">
          <span className="dot" style={{ background: row.color }} />
          <span className="name">{row.name}</span>
          <span className="value">{usageValueText(row.value, unit)}</span>
        </div>
      ))}
      {tip.others ? (
        <div className="usage-tip-row muted">
          <span className="dot" />
          <span className="name">其他 {tip.others.count} 个项目</span>
          <span className="value">{usageValueText(tip.others.sum, unit)}</span>
        </div>
      ) : null}
    </div>
  );
}
