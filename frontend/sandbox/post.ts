import type { FrameMessage } from "./protocol";

/** Posts to the page. The page's origin is not the frame's business, hence "*". */
export function post(message: FrameMessage, transfer: Transferable[] = []): void {
  window.parent.postMessage(message, "*", transfer);
}

/** Reports the root's height at most once per animation frame, and only when it is not zero. */
export function watchHeight(root: HTMLElement): void {
  let scheduled = false;
  const report = () => {
    scheduled = false;
    const height = root.scrollHeight;
    if (height > 0) post({ type: "widget-height", height });
  };
  const schedule = () => {
    if (scheduled) return;
    scheduled = true;
    requestAnimationFrame(report);
  };
  new ResizeObserver(schedule).observe(root);
  schedule();
}
