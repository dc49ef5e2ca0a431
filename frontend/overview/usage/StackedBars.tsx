import { memo, useCallback, useId, useLayoutEffect, useMemo, useRef, useState, useSyncExternalStore, type KeyboardEvent } from "react";
import { timeAgo } from "../../core/format";
import { BarButtons } from "./BarButtons";
import { axisSteps, groupAtHeight, lineDots, linePath, pointInBar, segmentPaths, H, W, type BarLine } from "./bar-geometry";
import { barDetail, barLength, barTick, xLabelBars } from "./bar-labels";
import { barTotals, type Breakdown, type UsageGroup } from "./groups";
import { BarTooltip } from "./BarTooltip";
import { createHoverStore, type HoverStore } from "../../widgets/chart";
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

/**
 * Stacked bars per project and bucket, with lines on a second axis and a hover tooltip. The
 * hovered bar is held in a small store: a hover re-renders only the mark, the dots, the tooltip
 * and the single line's value, not the board.
 */
function Bars({ breakdown, groups, unit, height, lines, caption, fill, selected, onSelect, highlight, onSegment }: StackedBarsProps) {
  const gradient = "ug" + useId().replace(/[^a-zA-Z0-9]/g, "");
  const [hover] = useState(() => createHoverStore<number | null>(null));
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
    hover.set(null);
    onSelect(null);
  };

  const shownTotal = selected !== null ? totals[selected] : sumValues(totals);
  const single = lines.length === 1 ? lines[0] : undefined;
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
            {single ? <LineValue hover={hover} selected={selected} breakdown={breakdown} line={single} unit={unit} /> : null}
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
            <HoverMarks hover={hover} selected={selected} breakdown={breakdown} lines={lines} rightStep={steps.right} />
            <BarButtons window={breakdown} totals={totals} unit={unit} selected={selected} onHover={hover.set} onPick={pick} />
            <HoverTip hover={hover} selected={selected} breakdown={breakdown} groups={groups} totals={totals} unit={unit} />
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
      {fill
        ? lines.map((l, i) => (linePaths[i].area ? <path key={l.id} d={linePaths[i].area} fill={`url(#${gradient}-${i})`} opacity={opacity(l.id)} /> : null))
        : null}
      {segments.map((d, i) => (d ? <path key={groups[i].id} d={d} fill={groups[i].color} opacity={opacity(groups[i].id)} /> : null))}
      {lines.map((l, i) => (
        <path key={l.id} d={linePaths[i].line} fill="none" stroke={l.color} strokeWidth={2} vectorEffect="non-scaling-stroke" opacity={opacity(l.id)} />
      ))}
    </svg>
  );
});

/** The bar the mark, the dots and the single line's value stand at: the hovered one, else the selected one. */
function useMarkedBar(hover: HoverStore<number | null>, selected: number | null): number | null {
  return useSyncExternalStore(hover.subscribe, hover.get) ?? selected;
}

interface MarkProps {
  hover: HoverStore<number | null>;
  selected: number | null;
  breakdown: Breakdown;
  lines: BarLine[];
  rightStep: number;
}

/** The band over the marked bar (moved by a transform, which lays nothing out) and the line dots. */
const HoverMarks = memo(function HoverMarks({ hover, selected, breakdown, lines, rightStep }: MarkProps) {
  const bar = useMarkedBar(hover, selected);
  const n = Math.max(1, breakdown.bars);
  return (
    <>
      {bar !== null ? <span className="usage-mark" style={{ width: `${100 / n}%`, transform: `translateX(${bar * 100}%)` }} /> : null}
      <LineDots hover={hover} selected={selected} breakdown={breakdown} lines={lines} rightStep={rightStep} />
    </>
  );
});

/**
 * The dot on each line at the marked bar (else its last point): zero-length strokes with round
 * caps, which stay round in the stretched drawing, under one path of panel-coloured rings. With
 * hundreds of lines a hover would re-render hundreds of elements, so the dots follow the hovered
 * bar by writing their points directly, never rendered by React: one polyline per line, of its
 * point twice (a plain attribute: moving it restyles nothing, as a path's `d` would), or of none.
 */
const LineDots = memo(function LineDots({ hover, selected, breakdown, lines, rightStep }: MarkProps) {
  const svgRef = useRef<SVGSVGElement>(null);
  useLayoutEffect(() => {
    const svg = svgRef.current;
    if (!svg) return;
    const paint = () => paintDots(svg, lineDots(breakdown, breakdown.bars, rightStep, lines, hover.get() ?? selected));
    paint();
    return hover.subscribe(paint);
  }, [hover, selected, breakdown, lines, rightStep]);
  return (
    <svg ref={svgRef} className="usage-dots" viewBox={`0 0 ${W} ${H}`} preserveAspectRatio="none" aria-hidden>
      <path stroke="var(--panel)" strokeWidth={9} strokeLinecap="round" vectorEffect="non-scaling-stroke" />
      {lines.map((l) => (
        <polyline key={l.id} fill="none" stroke={l.color} strokeWidth={6} strokeLinecap="round" vectorEffect="non-scaling-stroke" />
      ))}
    </svg>
  );
});

function paintDots(svg: SVGSVGElement, spots: ReturnType<typeof lineDots>) {
  const [rings, ...dots] = Array.from(svg.children);
  let d = "";
  spots.forEach((s, i) => {
    const points = s ? `${s.x},${s.y} ${s.x},${s.y}` : "";
    if (s) d += `M${s.x} ${s.y}h0`;
    if (dots[i] && dots[i].getAttribute("points") !== points) dots[i].setAttribute("points", points);
  });
  rings.setAttribute("d", d);
}

interface TipProps {
  hover: HoverStore<number | null>;
  selected: number | null;
  breakdown: Breakdown;
  groups: UsageGroup[];
  totals: (number | null)[];
  unit?: string;
}

/** The tooltip of a hovered bar that is not the selected one. */
const HoverTip = memo(function HoverTip({ hover, selected, breakdown, groups, totals, unit }: TipProps) {
  const bar = useSyncExternalStore(hover.subscribe, hover.get);
  return bar !== null && bar !== selected ? <BarTooltip breakdown={breakdown} groups={groups} bar={bar} total={totals[bar]} unit={unit} /> : null;
});

/** The single line's value at the marked bar, else at its last point. */
function LineValue({
  hover,
  selected,
  breakdown,
  line,
  unit,
}: {
  hover: HoverStore<number | null>;
  selected: number | null;
  breakdown: Breakdown;
  line: BarLine;
  unit?: string;
}) {
  const bar = useMarkedBar(hover, selected);
  const p = bar !== null ? pointInBar(breakdown, line.points, bar) : line.points[line.points.length - 1];
  return p ? ` ${usageValueText(p.v, unit)}` : "";
}

export const StackedBars = memo(Bars);
