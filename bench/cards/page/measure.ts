/** Resolves after the current task and everything already queued before it. */
export function nextTask(): Promise<void> {
  return new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => resolve();
    channel.port2.postMessage(0);
  });
}

const frame = () => new Promise<void>((resolve) => requestAnimationFrame(() => resolve()));

/**
 * Milliseconds from the start of a frame until `work` is on screen: the work itself, then style,
 * layout and paint of that frame, and further frames while `done` says the drawing is not
 * complete. Starting inside the frame keeps the wait for the next frame out of the figure.
 */
export async function timeToScreen(work: () => void, done: () => boolean): Promise<number> {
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
