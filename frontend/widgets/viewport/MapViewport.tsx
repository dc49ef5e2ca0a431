import { Frame as FrameIcon, Minus, Plus } from "lucide-react";
import { useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState, type ReactNode } from "react";
import { DragGesture } from "./drag-gesture";
import { helpText, keyAction, modifierName } from "./keys";
import {
  contained,
  defaultView,
  fitView,
  MAX_SCALE,
  minScale,
  panBy,
  resolveView,
  revealShift,
  SIDE_ROOM,
  toAreaPoint,
  wheelAmounts,
  wheelPan,
  wheelZoomFactor,
  ZOOM_STEP,
  zoomCentre,
  zoomStep,
  type AreaBox,
  type Frame,
  type Point,
  type Size,
  type View,
  type ViewState,
} from "./view-math";
import "./viewport.css";

export interface MapViewportProps {
  /** The canvas size: the map's layout size. */
  width: number;
  height: number;
  /** Wall mode: top-aligned default view, an area that grows with the canvas. */
  wall?: boolean;
  /** Shrink a canvas wider than the area to its width in the default view. */
  alignWidth?: boolean;
  /** The server page's map: a lower height limit. */
  serverPage?: boolean;
  /** Receives the width the map may use: the area's width less the margins. */
  onWidth?: (width: number) => void;
  /** Id of a text that describes the canvas (the map's summary). */
  describedBy?: string;
  children: ReactNode;
}

const platform = () => (typeof navigator === "undefined" ? "" : navigator.platform || "");

function boxOf(el: HTMLElement): AreaBox {
  const rect = el.getBoundingClientRect();
  return { left: rect.left, top: rect.top, width: rect.width, height: rect.height, clientWidth: el.clientWidth, clientHeight: el.clientHeight };
}

/**
 * A clipped, focusable area in which the canvas is dragged, wheeled, pinched, zoomed and steered
 * by keys. While the view moves only the canvas transform and a few attributes are written; React
 * renders again only when the area or the canvas changes size.
 */
export function MapViewport({ width, height, wall = false, alignWidth = false, serverPage = false, onWidth, describedBy, children }: MapViewportProps) {
  const areaRef = useRef<HTMLDivElement>(null);
  const canvasRef = useRef<HTMLDivElement>(null);
  const percentRef = useRef<HTMLSpanElement>(null);
  const zoomOutRef = useRef<HTMLButtonElement>(null);
  const zoomInRef = useRef<HTMLButtonElement>(null);
  const state = useRef<ViewState>(null);
  const gesture = useRef(new DragGesture());
  const [area, setArea] = useState<Size>({ width: 0, height: 0 });
  const canvas = useMemo(() => ({ width, height }), [width, height]);
  const options = useMemo(() => ({ wall, alignWidth }), [wall, alignWidth]);
  const onWidthRef = useRef(onWidth);
  useEffect(() => {
    onWidthRef.current = onWidth;
  });

  // Everything the handlers need, read at event time so the listeners are bound once.
  const live = useRef({ area, canvas, options });
  live.current = { area, canvas, options };

  const frame = useCallback((): Frame => {
    const { area: a, canvas: c, options: o } = live.current;
    return { area: a, canvas: c, min: minScale(fitView(a, c, window.innerHeight), defaultView(a, c, o)) };
  }, []);

  const current = useCallback((): View => {
    const { area: a, canvas: c, options: o } = live.current;
    return resolveView(state.current, a, c, window.innerHeight, o);
  }, []);

  /** Writes the view to the page: the transform, the area's marks and the toolbar. */
  const paint = useCallback(() => {
    const el = areaRef.current;
    const layer = canvasRef.current;
    if (!el || !layer) return;
    const view = current();
    const { area: a, canvas: c } = live.current;
    layer.style.transform = `translate(${view.x}px, ${view.y}px) scale(${view.scale})`;
    el.toggleAttribute("data-fit", state.current === "fit");
    el.toggleAttribute("data-contained", contained(view, a, c));
    const percent = `${Math.round(view.scale * 100)}%`;
    // Unchanged texts are not written again: each write would also update the accessibility tree.
    if (percentRef.current && percentRef.current.textContent !== percent) {
      percentRef.current.textContent = percent;
      // The visible percentage leads the button's name, so speech input can say what it sees.
      percentRef.current.parentElement?.setAttribute("aria-label", `${percent} 复位架构图`);
    }
    if (zoomOutRef.current) zoomOutRef.current.disabled = view.scale <= frame().min + 1e-9;
    if (zoomInRef.current) zoomInRef.current.disabled = view.scale >= MAX_SCALE - 1e-9;
  }, [current, frame]);

  const setView = useCallback(
    (next: ViewState) => {
      state.current = next;
      paint();
    },
    [paint],
  );

  const zoomAt = useCallback((from: Point, to: Point, factor: number) => setView(zoomStep(current(), from, to, factor, frame())), [current, frame, setView]);

  const zoomButton = useCallback(
    (factor: number) => {
      const el = areaRef.current;
      if (!el) return;
      const centre = zoomCentre(boxOf(el), window.innerHeight);
      zoomAt(centre, centre, factor);
    },
    [zoomAt],
  );

  // Measure the area and follow its size.
  useLayoutEffect(() => {
    const el = areaRef.current;
    if (!el) return;
    const measure = () => {
      setArea((was) => (was.width === el.clientWidth && was.height === el.clientHeight ? was : { width: el.clientWidth, height: el.clientHeight }));
      onWidthRef.current?.(Math.max(0, el.clientWidth - SIDE_ROOM));
    };
    measure();
    if (typeof ResizeObserver === "undefined") return;
    const observer = new ResizeObserver(measure);
    observer.observe(el);
    return () => observer.disconnect();
  }, []);

  // A new area or canvas size: the default and fit views follow, an explicit view is re-clamped.
  useLayoutEffect(() => {
    if (state.current !== null && state.current !== "fit") state.current = zoomStep(state.current, { x: 0, y: 0 }, { x: 0, y: 0 }, 1, frame());
    paint();
  }, [area, canvas, options, frame, paint]);

  // The wheel listener must not be passive, so that it can keep the page from scrolling or zooming.
  useEffect(() => {
    const el = areaRef.current;
    if (!el) return;
    const onWheel = (event: WheelEvent) => {
      const amounts = wheelAmounts(event, el.clientHeight);
      if (event.ctrlKey || event.metaKey) {
        if (amounts.dy === 0) return;
        event.preventDefault();
        const at = toAreaPoint(event.clientX, event.clientY, boxOf(el));
        zoomAt(at, at, wheelZoomFactor(amounts.dy));
        return;
      }
      const view = current();
      const move = wheelPan(amounts, view, live.current.area, live.current.canvas);
      if (move.x === 0 && move.y === 0) return;
      event.preventDefault();
      setView(panBy(view, move.x, move.y, frame()));
    };
    el.addEventListener("wheel", onWheel, { passive: false });
    return () => el.removeEventListener("wheel", onWheel);
  }, [current, frame, setView, zoomAt]);

  const onPointerDown = (event: React.PointerEvent<HTMLDivElement>) => {
    const el = areaRef.current;
    if (!el || !gesture.current.press(event.pointerId, toAreaPoint(event.clientX, event.clientY, boxOf(el)), event.button === 0)) return;
    // A pinch's second finger captures at once; a single pointer only once it really drags, so
    // that the click of a plain press still reaches the card under it.
    if (gesture.current.moved) el.setPointerCapture?.(event.pointerId);
  };

  const onPointerMove = (event: React.PointerEvent<HTMLDivElement>) => {
    const el = areaRef.current;
    if (!el) return;
    const step = gesture.current.move(event.pointerId, toAreaPoint(event.clientX, event.clientY, boxOf(el)));
    if (!step) return;
    if (!el.hasPointerCapture?.(event.pointerId)) el.setPointerCapture?.(event.pointerId);
    if (!el.hasAttribute("data-panning")) el.setAttribute("data-panning", "");
    zoomAt(step.from, step.to, step.factor);
  };

  const onPointerEnd = (event: React.PointerEvent<HTMLDivElement>) => {
    if (gesture.current.release(event.pointerId)) areaRef.current?.removeAttribute("data-panning");
  };

  const onClickCapture = (event: React.MouseEvent) => {
    // detail is 0 for a click made by a key: only a real press after a drag is swallowed.
    if (gesture.current.moved && event.detail > 0) {
      event.preventDefault();
      event.stopPropagation();
    }
  };

  const onKeyDown = (event: React.KeyboardEvent) => {
    const action = keyAction(event);
    if (!action) return;
    event.preventDefault();
    event.stopPropagation();
    if (action === "reset") setView(null);
    else if ("zoom" in action) zoomButton(action.zoom);
    else setView(panBy(current(), action.pan.x, action.pan.y, frame()));
  };

  const onFocus = (event: React.FocusEvent) => {
    const el = areaRef.current;
    const target = event.target as HTMLElement;
    if (!el || target === el || gesture.current.active || !target.matches?.(":focus-visible")) return;
    const box = boxOf(el);
    const rect = target.getBoundingClientRect();
    const a = toAreaPoint(rect.left, rect.top, box);
    const b = toAreaPoint(rect.right, rect.bottom, box);
    const shift = revealShift({ left: a.x, top: a.y, right: b.x, bottom: b.y }, live.current.area);
    if (shift.x !== 0 || shift.y !== 0) setView(panBy(current(), shift.x, shift.y, frame()));
  };

  // Focus can scroll even a clipped box; the transform alone places the canvas.
  const onScroll = (event: React.UIEvent<HTMLDivElement>) => {
    event.currentTarget.scrollTop = 0;
    event.currentTarget.scrollLeft = 0;
  };

  const help = helpText(platform());
  const sheet = Math.ceil(canvas.height * defaultView(area, canvas, options).scale) + 16;
  const classes = ["topo-viewport", wall ? "wall" : "", serverPage ? "server-page" : ""].filter(Boolean).join(" ");

  return (
    <div className={classes}>
      <div className="topo-tools" role="group" aria-label="架构图缩放">
        <span className="topo-hint pointer-hint">{modifierName(platform())} + 滚轮缩放</span>
        <span className="topo-hint touch-hint">单指拖动 · 双指缩放</span>
        <button ref={zoomOutRef} type="button" className="icon-button" title="缩小" aria-label="缩小架构图" onClick={() => zoomButton(1 / ZOOM_STEP)}>
          <Minus size={15} aria-hidden />
        </button>
        <button type="button" className="topo-scale" title="恢复默认大小" aria-label="100% 复位架构图" onClick={() => setView(null)}>
          <span ref={percentRef}>100%</span>
        </button>
        <button ref={zoomInRef} type="button" className="icon-button" title="放大" aria-label="放大架构图" onClick={() => zoomButton(ZOOM_STEP)}>
          <Plus size={15} aria-hidden />
        </button>
        <button type="button" className="icon-button" title="查看全图" aria-label="查看全图" onClick={() => setView("fit")}>
          <FrameIcon size={15} aria-hidden />
        </button>
      </div>
      <div
        ref={areaRef}
        className="topo-scroll"
        role="group"
        tabIndex={0}
        aria-label={`架构画布，${help}`}
        aria-describedby={describedBy}
        title={help}
        style={{ "--sheet-height": `${sheet}px` } as React.CSSProperties}
        onPointerDown={onPointerDown}
        onPointerMove={onPointerMove}
        onPointerUp={onPointerEnd}
        onPointerCancel={onPointerEnd}
        onLostPointerCapture={onPointerEnd}
        onClickCapture={onClickCapture}
        onDragStart={(event) => event.preventDefault()}
        onKeyDown={onKeyDown}
        onFocus={onFocus}
        onScroll={onScroll}
      >
        <div ref={canvasRef} className="topo-graph" style={{ width, height }}>
          {children}
        </div>
      </div>
    </div>
  );
}
