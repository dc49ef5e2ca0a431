import { memo, useCallback, useId, useMemo, useState, type KeyboardEvent } from "react";
import { timeAgo } from "../../core/format";
import { BarButtons } from "./BarButtons";
import { axisSteps, groupAtHeight, linePath, linePosition, pointInBar, segmentPaths, H, W, type BarLine } from "./bar-geometry";
import { barDetail, barLength, barTick, xLabelBars } from "./bar-labels";
import { barTotals, type Breakdown, type UsageGroup } from "./groups";
import { BarTooltip } from "./BarTooltip";
import { sumValues, usageValueText } from "./usage-text";

export interface StackedBarsProps {
  breakdown: Breakdown;
  /** In ranking order; segments stack in this order. */
  groups: UsageGroup[];
  unit?: string;
  height: number;
  lines: BarLine[];
  /** The total line's caption; without one the axes are named instead. */
  caption?: string;
  fill: boolean;
  selected: number | null;
  onSelect: (bar: number | null) => void;
  /** The project drawn at full strength while the others fade. */
  highlight?: string;
  /** In the project usage view: a click on a project's segment. */
  onSegment?: (project: string, bar: number) => void;
}

const DIM = 0.18;

/** Stacked bars per project and bucket, with lines on a second axis and a hover tooltip. */
function Bars({ breakdown, groups, unit, height, lines, caption, fill, selected, onSelect, highlight, onSegment }: StackedBarsProps) {
  const gradient = "ug" + useId().replace(/[^a-zA-Z0-9]/g, "");
  const [hover, setHover] = useState<number | null>(null);
  const n = breakdown.bars;
  const totals = useMemo(() => barTotals(groups, n), [groups, n]);
  const steps = useMemo(() => axisSteps(totals, lines), [totals, lines]);
  const segments = useMemo(() => segmentPaths(groups, n, steps.left), [groups, n, steps.left]);
  const linePaths = useMemo(() => lines.map((l) => linePath(breakdown, n, steps.right, l.points)), [lines, breakdown, n, steps.right]);
  const labels = useMemo(() => xLabelBars(n), [n]);

  const pick = useCallback(
    (bar: number, share: number | null) => {
      const group = onSegment && share !== null ? groupAtHeight(groups, bar, steps.left, share) : undefined;
      if (group && onSegment) onSegment(group.id, bar);
      else onSelect(selected === bar ? null : bar);
    },
    [groups, steps.left, onSegment, onSelect, selected],
  );
  const keys = (e: KeyboardEvent) => {
    if (e.key !== "Escape") return;
    setHover(null);
    onSelect(null);
  };

  const marked = hover ?? selected;
  const shownTotal = selected !== null ? totals[selected] : sumValues(totals);
  const single = lines.length === 1 ? lines[0] : undefined;
  const singleValue = single && (marked !== null ? pointInBar(breakdown, single.points, marked) : single.points[single.points.length - 1]);
  const empty = lines.length === 0 && totals.every((t) => t === null);

  return (
    <div className="usage-stack" onKeyDown={keys}>
      <div className="usage-info">
        <strong title="柱图合计，只计本窗口内可确认的增量">{usageValueText(shownTotal, unit)}</strong>
        {selected === null ? (
          <span className="muted">
            {groups.length} 个项目 · {barLength(breakdown.step)}
          </span>
        ) : (
          <button type="button" className="usage-clear" aria-label="取消时段筛选" onClick={() => onSelect(null)}>
            {barDetail(breakdown, selected)} ×
          </button>
        )}
        {lines.length > 0 ? (
          <span className="muted" title={caption ? "右轴 · 根据原始采样汇总，累计值可能包含接入前流量" : undefined}>
            {caption ?? "左轴 · 新增用量　右轴 · 项目折线"}
            {singleValue ? ` ${usageValueText(singleValue.v, unit)}` : ""}
          </span>
        ) : null}
        {selected === null && breakdown.updatedAt !== undefined ? <span className="muted">{timeAgo(breakdown.updatedAt)}更新</span> : null}
      </div>
      {empty ? (
        <div className="usage-empty" style={{ height }}>
          暂无用量记录
        </div>
      ) : (
        <div className="usage-plot-wrap">
          <div className="usage-axis left" aria-hidden>
            {[4, 3, 2, 1, 0].map((k) => (
              <span key={k}>{usageValueText(k * steps.left, undefined)}</span>
            ))}
          </div>
          <div className="usage-plot" style={{ height }}>
            {[0, 1, 2, 3, 4].map((k) => (
              <span key={k} className={`usage-grid${k === 0 ? " base" : ""}`} style={{ bottom: `${k * 25}%` }} />
            ))}
            <BarDrawing groups={groups} segments={segments} lines={lines} linePaths={linePaths} fill={fill} highlight={highlight} gradient={gradient} />
            {marked !== null ? <span className="usage-mark" style={{ left: `${(marked / Math.max(1, n)) * 100}%`, width: `${100 / Math.max(1, n)}%` }} /> : null}
            <LineDots breakdown={breakdown} lines={lines} rightStep={steps.right} bar={marked} />
            <BarButtons window={breakdown} totals={totals} unit={unit} selected={selected} onHover={setHover} onPick={pick} />
            {hover !== null && hover !== selected ? <BarTooltip breakdown={breakdown} groups={groups} bar={hover} total={totals[hover]} unit={unit} /> : null}
          </div>
          {lines.length > 0 ? (
            <div className="usage-axis right" aria-hidden>
              {[4, 3, 2, 1, 0].map((k) => (
                <span key={k}>{usageValueText(k * steps.right, undefined)}</span>
              ))}
            </div>
          ) : null}
          <div className="usage-x" aria-hidden>
            {labels.map(({ bar, odd }) => (
              <span key={bar} className={odd ? "odd" : undefined} style={{ left: `${((bar + 0.5) / Math.max(1, n)) * 100}%` }}>
                {barTick(breakdown, bar)}
              </span>
            ))}
          </div>
        </div>
      )}
    </div>
  );
}

interface DrawingProps {
  groups: UsageGroup[];
  segments: string[];
  lines: BarLine[];
  linePaths: { line: string; area: string }[];
  fill: boolean;
  highlight?: string;
  gradient: string;
}

/**
 * The bars and lines in one drawing on a layer of its own: hovering moves only the mark, the
 * dots and the tooltip above it, so the drawing is neither re-rendered nor repainted.
 */
const BarDrawing = memo(function BarDrawing({ groups, segments, lines, linePaths, fill, highlight, gradient }: DrawingProps) {
  const lineOpacity = lines.length === 1 ? 0.26 : 0.2;
  const opacity = (id: string) => (highlight && highlight !== id ? DIM : 1);
  return (
    <svg className="usage-drawing" viewBox={`0 0 ${W} ${H}`} preserveAspectRatio="none" aria-hidden>
      {fill ? (
        <defs>
          {lines.map((l, i) => (
            <linearGradient key={l.id} id={`${gradient}-${i}`} x1="0" y1="0" x2="0" y2="1">
              <stop offset="0" stopColor={l.color} stopOpacity={lineOpacity} />
              <stop offset="1" stopColor={l.color} stopOpacity={0} />
            </linearGradient>
          ))}
        </defs>
      ) : null}
      {/* Areas under the bars, strokes over them, so the lines never hide a segment. */}
      {fill ? lines.map((l, i) => (linePaths[i].area ? <path key={l.id} d={linePaths[i].area} fill={`url(#${gradient}-${i})`} opacity={opacity(l.id)} /> : null)) : null}
      {segments.map((d, i) => (d ? <path key={groups[i].id} d={d} fill={groups[i].color} opacity={opacity(groups[i].id)} /> : null))}
      {lines.map((l, i) => (
        <path key={l.id} d={linePaths[i].line} fill="none" stroke={l.color} strokeWidth={2} vectorEffect="non-scaling-stroke" opacity={opacity(l.id)} />
      ))}
    </svg>
  );
});

/**
 * The dot on each line at the marked bar (else its last point): zero-length strokes with round
 * caps, which stay round in the stretched drawing. One small drawing on a layer of its own holds
 * them all, so a hover changes path texts there instead of moving hundreds of elements.
 */
function LineDots({ breakdown, lines, rightStep, bar }: { breakdown: Breakdown; lines: BarLine[]; rightStep: number; bar: number | null }) {
  const spots = lines.flatMap((l) => {
    const p = bar !== null ? pointInBar(breakdown, l.points, bar) : l.points[l.points.length - 1];
    if (!p) return [];
    const { x, y } = linePosition(breakdown, breakdown.bars, rightStep, p);
    return [{ id: l.id, color: l.color, d: `M${(x * W).toFixed(1)} ${(y * H).toFixed(1)}h0` }];
  });
  return (
    <svg className="usage-dots" viewBox={`0 0 ${W} ${H}`} preserveAspectRatio="none" aria-hidden>
      <path d={spots.map((s) => s.d).join("")} stroke="var(--panel)" strokeWidth={9} strokeLinecap="round" vectorEffect="non-scaling-stroke" />
      {spots.map((s) => (
        <path key={s.id} d={s.d} stroke={s.color} strokeWidth={6} strokeLinecap="round" vectorEffect="non-scaling-stroke" />
      ))}
    </svg>
  );
}

export const StackedBars = memo(Bars);
