import { memo, useMemo, useState, type KeyboardEvent, type MouseEvent, type PointerEvent } from "react";
import { barDetail, type BarWindow } from "./bar-labels";
import { usageValueText } from "./usage-text";

export interface BarButtonsProps {
  window: BarWindow;
  totals: readonly (number | null)[];
  unit?: string;
  selected: number | null;
  onHover: (bar: number | null) => void;
  /** The bar clicked and, for a pointer click, the height of the click as a share from the bottom. */
  onPick: (bar: number, share: number | null) => void;
}

const barOf = (target: EventTarget | null): number | null => {
  const el = target instanceof Element ? target.closest<HTMLElement>("[data-bar]") : null;
  return el ? Number(el.dataset.bar) : null;
};

const MOVES: Record<string, (i: number, n: number) => number> = {
  ArrowLeft: (i) => i - 1,
  ArrowRight: (i) => i + 1,
  Home: () => 0,
  End: (_, n) => n - 1,
};

/**
 * One transparent button per bar over the drawing: hover, focus and click pick bars by event
 * delegation, and the list re-renders only when the bars, the selection or the keyboard's bar
 * change. Only one bar is in the tab order; the arrow keys, Home and End move between bars.
 */
function Buttons({ window, totals, unit, selected, onHover, onPick }: BarButtonsProps) {
  const [current, setCurrent] = useState<number | null>(null);
  const tabbable = current ?? selected ?? totals.length - 1;
  const labels = useMemo(() => totals.map((t, i) => `${barDetail(window, i)}，${t === null ? "暂无采样" : usageValueText(t, unit)}`), [window, totals, unit]);
  const over = (e: PointerEvent) => {
    if (e.pointerType !== "touch") onHover(barOf(e.target));
  };
  const click = (e: MouseEvent) => {
    const bar = barOf(e.target);
    if (bar === null) return;
    // A keyboard click has no pointer position.
    const rect = e.currentTarget.getBoundingClientRect();
    const share = e.detail > 0 && rect.height > 0 ? (rect.bottom - e.clientY) / rect.height : null;
    onPick(bar, share);
  };
  const keys = (e: KeyboardEvent<HTMLDivElement>) => {
    const from = barOf(e.target);
    const move = MOVES[e.key];
    if (from === null || !move) return;
    e.preventDefault();
    const to = Math.min(totals.length - 1, Math.max(0, move(from, totals.length)));
    setCurrent(to);
    e.currentTarget.querySelector<HTMLElement>(`[data-bar="${to}"]`)?.focus();
  };
  return (
    <div
      className="usage-bar-buttons"
      onKeyDown={keys}
      role="group"
      aria-label="柱形按项目堆叠，折线按右轴显示趋势，点击柱子查看时段明细"
      onPointerOver={over}
      onPointerLeave={() => onHover(null)}
      onFocus={(e) => onHover(barOf(e.target))}
      onBlur={() => onHover(null)}
      onClick={click}
    >
      {labels.map((label, i) => (
        <button key={i} type="button" data-bar={i} tabIndex={i === tabbable ? 0 : -1} aria-label={label} aria-pressed={selected === i} className="usage-bar" />
      ))}
    </div>
  );
}

export const BarButtons = memo(Buttons);
