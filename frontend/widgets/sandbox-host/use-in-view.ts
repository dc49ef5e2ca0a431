import { useEffect, useLayoutEffect, useState, type RefObject } from "react";

/** Whether a box lies within `margin` px of the viewport. */
export function nearViewport(box: DOMRect, margin: number, width = window.innerWidth, height = window.innerHeight): boolean {
  return box.bottom >= -margin && box.top <= height + margin && box.right >= -margin && box.left <= width + margin;
}

/**
 * True from the first time the element comes near the viewport, and from then on: a frame that
 * never scrolls into view never runs its code, and one that has run is not reloaded by scrolling.
 */
export function useInView(ref: RefObject<Element | null>, margin = 200): boolean {
  const [seen, setSeen] = useState(() => typeof IntersectionObserver === "undefined");
  // Near the viewport when mounted: known from the layout at once, before the first paint, where
  // the observer's first report would come a rendering update later.
  useLayoutEffect(() => {
    const element = ref.current;
    if (!seen && element && nearViewport(element.getBoundingClientRect(), margin)) setSeen(true);
  }, [ref, seen, margin]);
  useEffect(() => {
    const element = ref.current;
    if (seen || !element) return;
    const observer = new IntersectionObserver(
      (entries) => {
        if (entries.some((e) => e.isIntersecting)) setSeen(true);
      },
      { rootMargin: `${margin}px` },
    );
    observer.observe(element);
    return () => observer.disconnect();
  }, [ref, seen, margin]);
  return seen;
}
