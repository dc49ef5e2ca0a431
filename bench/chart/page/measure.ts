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

/**
 * Moves the mouse across `target` in `moves` steps at its middle height and gives each move's
 * milliseconds up to the page having handled it (events, rendering, style and layout).
 */
export async function hoverSweep(target: Element, moves: number): Promise<number[]> {
  const box = target.getBoundingClientRect();
  const y = box.top + box.height / 2;
  const times: number[] = [];
  for (let i = 0; i < moves; i++) {
    const x = box.left + 50 + ((box.width - 60) * i) / (moves - 1);
    const init = { clientX: x, clientY: y, bubbles: true, cancelable: true, composed: true, view: window };
    const start = performance.now();
    target.dispatchEvent(new PointerEvent("pointermove", { ...init, pointerType: "mouse", isPrimary: true }));
    target.dispatchEvent(new MouseEvent("mousemove", init));
    await nextTask();
    target.getBoundingClientRect();
    document.body.offsetHeight;
    times.push(performance.now() - start);
  }
  return times;
}

/**
 * Hover timed in batches: `batches` samples of `moves` mouse moves each, every move handled in
 * full as in `hoverSweep` (events, the tasks they schedule, style and layout), the batch timed as
 * a whole. Gives each batch's milliseconds per move: a single move takes about as long as the
 * timer's resolution (0.1 ms), a batch of a hundred does not. With `dispatch` false the moves
 * are left out and only the harness is timed.
 */
export async function hoverBatches(target: Element, batches: number, moves: number, dispatch = true): Promise<number[]> {
  const box = target.getBoundingClientRect();
  const y = box.top + box.height / 2;
  const perMove: number[] = [];
  for (let b = 0; b < batches; b++) {
    const at = (i: number) => box.left + 50 + ((box.width - 60) * i) / (moves - 1);
    const start = performance.now();
    for (let i = 0; i < moves; i++) {
      if (dispatch) {
        const init = { clientX: at(i), clientY: y, bubbles: true, cancelable: true, composed: true, view: window };
        target.dispatchEvent(new PointerEvent("pointermove", { ...init, pointerType: "mouse", isPrimary: true }));
        target.dispatchEvent(new MouseEvent("mousemove", init));
      }
      await nextTask();
      target.getBoundingClientRect();
      void document.body.offsetHeight;
    }
    perMove.push((performance.now() - start) / moves);
  }
  return perMove;
}
