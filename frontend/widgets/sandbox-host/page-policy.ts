// A widget frame may navigate itself (assigning location, a link, a refresh meta): the sandbox
// allows that, and the frame's own policy cannot stop it. The page's policy can: with
// frame-src 'none' every navigation of a frame to an address is refused before any request,
// while inline source documents still load. The page shows no other frames.

export const PAGE_FRAME_POLICY = "frame-src 'none'";
const MARK = "data-tv-frame-policy";

/** Adds the page policy once; a policy, once in force, cannot be taken back by anyone. */
export function ensurePageFramePolicy(doc: Document = document): void {
  if (doc.head.querySelector(`meta[${MARK}]`)) return;
  const meta = doc.createElement("meta");
  meta.httpEquiv = "Content-Security-Policy";
  meta.content = PAGE_FRAME_POLICY;
  meta.setAttribute(MARK, "");
  doc.head.appendChild(meta);
}
