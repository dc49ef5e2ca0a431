// What the runtime takes away before any display code runs. The frame's policy already refuses
// every fetch; these close the ways around it that a policy cannot: a peer connection (no
// browser here knows the policy's webrtc directive) and a nested inline frame, whose fresh
// window would hand the peer-connection constructor back.

const PEER_CONNECTIONS = ["RTCPeerConnection", "webkitRTCPeerConnection", "RTCSessionDescription", "RTCIceCandidate"];
const FRAMES = "iframe,frame,object,embed";

/** Takes the peer-connection constructors off the window, for good. */
export function removePeerConnections(w: Window): void {
  for (const name of PEER_CONNECTIONS) {
    try {
      Reflect.deleteProperty(w, name);
      if (name in w) Object.defineProperty(w, name, { value: undefined, configurable: false, writable: false });
    } catch {
      // nothing left to take
    }
  }
}

function drop(node: Node): void {
  if (!(node instanceof Element)) return;
  if (node.matches(FRAMES)) node.remove();
  else for (const nested of node.querySelectorAll(FRAMES)) nested.remove();
}

/**
 * Removes every frame element as soon as it is put into the document or a shadow root: the
 * observer runs before the event loop can load the frame. The ways to write a document that
 * the observer would not see (document.open/write, declarative shadow roots) are taken away.
 */
export function refuseNestedFrames(doc: Document): void {
  const observer = new MutationObserver((records) => {
    for (const r of records) r.addedNodes.forEach(drop);
  });
  const watch = (root: Node) => observer.observe(root, { childList: true, subtree: true });
  watch(doc);
  const attachShadow = Element.prototype.attachShadow;
  Element.prototype.attachShadow = function (this: Element, init: ShadowRootInit) {
    const shadow = attachShadow.call(this, init);
    watch(shadow);
    return shadow;
  };
  const owners: [object, string[]][] = [
    [Document.prototype, ["open", "write", "writeln"]],
    [Element.prototype, ["setHTMLUnsafe"]],
    [ShadowRoot.prototype, ["setHTMLUnsafe"]],
    [Document, ["parseHTMLUnsafe"]],
  ];
  for (const [owner, names] of owners) {
    for (const name of names) {
      if (name in owner) Object.defineProperty(owner, name, { value: undefined, configurable: false, writable: false });
    }
  }
}
