import { useCallback, useEffect, useRef, useState, type RefObject } from "react";
import { followAfterScroll, followStep, remainingDistance, RESUME, showJumpButton } from "./follow";

export interface SavedPosition {
  /** The key of the first row in view. */
  row: string | null;
  offset: number;
  height: number;
  top: number;
}

/** Clicks on these unfold details: they end following so that the view is not pulled away. */
const UNFOLDING = ".step-group button, .step-group summary, .thought-trigger";

/**
 * The transcript's follow mode: while following, every size change eases the view toward the end
 * (one step a frame, stopping when there); scrolling up ends it, coming back to the end resumes it.
 */
export function useFollow(scroller: RefObject<HTMLElement | null>, content: RefObject<HTMLElement | null>, reducedMotion: boolean) {
  const following = useRef(true);
  const lastTop = useRef(0);
  const frame = useRef(0);
  const [jumpShown, setJumpShown] = useState(false);

  const updateJump = useCallback(() => {
    const el = scroller.current;
    if (el) setJumpShown(showJumpButton(following.current, remainingDistance(el)));
  }, [scroller]);

  const step = useCallback(() => {
    frame.current = 0;
    const el = scroller.current;
    if (!el || !following.current) return;
    const before = el.scrollTop;
    el.scrollTop = before + followStep(remainingDistance(el), reducedMotion);
    lastTop.current = el.scrollTop;
    // on until the end is reached (or the position no longer moves, as at a fractional end)
    if (remainingDistance(el) >= 1 && el.scrollTop !== before) frame.current = requestAnimationFrame(step);
    updateJump();
  }, [scroller, reducedMotion, updateJump]);

  const schedule = useCallback(() => {
    if (following.current && frame.current === 0) frame.current = requestAnimationFrame(step);
  }, [step]);

  /** Follow on, jump button hidden, straight to the end. */
  const jumpToEnd = useCallback(() => {
    const el = scroller.current;
    following.current = true;
    setJumpShown(false);
    if (!el) return;
    el.scrollTop = el.scrollHeight;
    lastTop.current = el.scrollTop;
  }, [scroller]);

  useEffect(() => {
    const el = scroller.current;
    if (!el || typeof ResizeObserver === "undefined") return;
    const observer = new ResizeObserver(() => {
      if (remainingDistance(el) <= RESUME) following.current = true;
      schedule();
      updateJump();
    });
    observer.observe(el);
    if (content.current) observer.observe(content.current);
    return () => {
      observer.disconnect();
      cancelAnimationFrame(frame.current);
      frame.current = 0;
    };
  }, [scroller, content, schedule, updateJump]);

  const onScroll = useCallback(() => {
    const el = scroller.current;
    if (!el) return;
    const moved = el.scrollTop - lastTop.current;
    lastTop.current = el.scrollTop;
    following.current = followAfterScroll(following.current, remainingDistance(el), moved);
    updateJump();
  }, [scroller, updateJump]);

  const onClickCapture = useCallback((event: { target: EventTarget }) => {
    if (event.target instanceof Element && event.target.closest(UNFOLDING)) following.current = false;
  }, []);

  /** Before content is put in front: notes the first row in view and where it stands. */
  const notePosition = useCallback((): SavedPosition | null => {
    const el = scroller.current;
    if (!el) return null;
    const top = el.getBoundingClientRect().top;
    for (const row of el.querySelectorAll<HTMLElement>(".transcript-row")) {
      const box = row.getBoundingClientRect();
      if (box.bottom > top) return { row: row.dataset.row ?? null, offset: box.top - top, height: el.scrollHeight, top: el.scrollTop };
    }
    return { row: null, offset: 0, height: el.scrollHeight, top: el.scrollTop };
  }, [scroller]);

  /**
   * After content was put in front: the row that was in view goes back where it stood. Rows that
   * come into view are laid out a frame later (off-screen chunks are skipped), so the position is
   * set again for a few frames.
   */
  const keepPosition = useCallback(
    (saved: SavedPosition) => {
      const el = scroller.current;
      if (!el) return;
      const place = () => {
        // found again by its key: the row's element may have been made anew
        const row = saved.row === null ? null : [...el.querySelectorAll<HTMLElement>(".transcript-row")].find((r) => r.dataset.row === saved.row);
        if (row) el.scrollTop += row.getBoundingClientRect().top - el.getBoundingClientRect().top - saved.offset;
        else el.scrollTop = saved.top + (el.scrollHeight - saved.height);
        lastTop.current = el.scrollTop;
      };
      place();
      let frames = 3;
      const again = () => {
        place();
        if (--frames > 0) requestAnimationFrame(again);
      };
      requestAnimationFrame(again);
    },
    [scroller],
  );

  return { jumpShown, jumpToEnd, onScroll, onClickCapture, notePosition, keepPosition };
}
