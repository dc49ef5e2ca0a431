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

/** Takes the peer-connection constructors away before any display code runs. */
export function removePeerConnections(w: Window): void {
  for (const name of ["RTCPeerConnection", "webkitRTCPeerConnection", "RTCSessionDescription", "RTCIceCandidate"]) {
    try {
      Reflect.deleteProperty(w, name);
      if (name in w) Object.defineProperty(w, name, { value: undefined, configurable: false, writable: false });
    } catch {
      // nothing left to take
    }
  }
}
