/** Resolves after the current task and everything already queued before it. */
export function nextTask(): Promise<void> {
  return new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => resolve();
    channel.port2.postMessage(0);
  });
}

export const frame = () => new Promise<void>((resolve) => requestAnimationFrame(() => resolve()));

/**
 * Milliseconds from the start of a frame until `work` is on screen: the work, then style, layout
 * and paint of that frame (a task posted during the frame runs after its rendering), and further
 * frames while `done` says it is not complete yet.
 */
export async function timeToScreen(work: () => void, done: () => boolean = () => true): Promise<number> {
  await frame();
  const start = performance.now();
  work();
  await nextTask();
  while (!done()) {
    await frame();
    await nextTask();
  }
  return performance.now() - start;
}

export function median(values: number[]): number {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
}

/**
 * For a keystroke whose lanes follow in a deferred render: ms until the frame that shows the
 * urgent part (the box) has painted, and ms until the deferred part is in the document and laid
 * out (`done`, then a forced layout; its paint follows in the next frame).
 */
export async function timeToScreenAndSettle(work: () => void, done: () => boolean): Promise<{ first: number; settled: number }> {
  await frame();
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
