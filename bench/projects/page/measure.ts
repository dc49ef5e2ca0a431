import { nextTask } from "../../chart/page/measure";

export { timeToScreen } from "../../chart/page/measure";

/**
 * For a keystroke whose lanes follow in a deferred render: ms until the frame that shows the
 * urgent part (the box) has painted, and ms until the deferred part is in the document and laid
 * out (`done`, then a forced layout; its paint follows in the next frame).
 */
export async function timeToScreenAndSettle(work: () => void, done: () => boolean): Promise<{ first: number; settled: number }> {
  await new Promise<void>((resolve) => requestAnimationFrame(() => resolve()));
  const start = performance.now();
  // Posted before the work, so it runs right after this frame's rendering and ahead of the
  // tasks that the work schedules.
  const painted = nextTask().then(() => performance.now() - start);
  work();
  const first = await painted;
  while (!done()) await nextTask();
  void document.body.offsetHeight;
  return { first, settled: performance.now() - start };
}
