/** Resolves after the current task and everything already queued before it. */
export function nextTask(): Promise<void> {
  return new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => resolve();
    channel.port2.postMessage(0);
  });
}

export const frame = () => new Promise<number>((resolve) => requestAnimationFrame(resolve));

export function quantile(values: number[], q: number): number {
  if (values.length === 0) return 0;
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
}

export const sum = (values: number[]) => values.reduce((a, b) => a + b, 0);

/**
 * The main-thread work of every frame while it runs: from the first animation-frame callback to
 * the end of that frame's rendering (a task posted from the frame runs right after it).
 */
export function frameWork(): { stop(): number[] } {
  const work: number[] = [];
  let running = true;
  const channel = new MessageChannel();
  let start = 0;
  channel.port1.onmessage = () => work.push(performance.now() - start);
  const tick = (frameStart: number) => {
    if (!running) return;
    start = frameStart; // the same for every callback of the frame
    channel.port2.postMessage(0);
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
  return {
    stop() {
      running = false;
      return work;
    },
  };
}

/** Long tasks (over 50 ms) seen while it runs. */
export function longTasks(): { stop(): number[] } {
  const seen: number[] = [];
  const observer = new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) seen.push(entry.duration);
  });
  observer.observe({ type: "longtask" });
  return {
    stop() {
      for (const entry of observer.takeRecords()) seen.push(entry.duration);
      observer.disconnect();
      return seen;
    },
  };
}
