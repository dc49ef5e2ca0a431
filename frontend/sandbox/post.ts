import type { FrameMessage } from "./protocol";

/** Posts to the page. The page's origin is not the frame's business, hence "*". */
export function post(message: FrameMessage, transfer: Transferable[] = []): void {
  window.parent.postMessage(message, "*", transfer);
}

/**
 * Reports the root's height whenever its size changes, first once it is laid out at load, and
 * only when it is not zero. The observer reports after layout, at most once per rendering update,
 * so the height is read without forcing a layout and posted without waiting another frame.
 */
export function watchHeight(root: HTMLElement): void {
  new ResizeObserver(() => {
    const height = root.scrollHeight;
    if (height > 0) post({ type: "widget-height", height });
  }).observe(root);
}
