// What the runtime takes away before any display code runs. The frame's policy already refuses
// every fetch; these close the ways around it that a policy cannot: a peer connection (no
// browser here knows the policy's webrtc directive) and a nested frame, whose fresh window would
// hand the peer-connection constructor back.
//
// The display code runs after this module in the same window and may replace any prototype
// method, getter or global. So everything a guard calls later is taken here, while the window is
// still as the browser made it, and called through the captured Reflect.apply; nothing a guard
// does at run time looks a name up on an object the code can reach. The properties the guards
// replace are made read-only and non-configurable, so the code can neither put the originals back
// nor take the replacements away.

import { FRAMES } from "./frame-elements";

const apply = Reflect.apply;
const defineProperty = Object.defineProperty;
const ownDescriptor = Object.getOwnPropertyDescriptor;

/**
 * The peer-connection family: the constructors that open connections, and those that would lead
 * back to them. (Listing them beats scanning the window's thousand-odd names in every frame.)
 */
const PEER_CONNECTION = [
  "RTCPeerConnection",
  "webkitRTCPeerConnection",
  "RTCSessionDescription",
  "RTCIceCandidate",
  "RTCIceTransport",
  "RTCDtlsTransport",
  "RTCSctpTransport",
  "RTCDataChannel",
  "RTCRtpSender",
  "RTCRtpReceiver",
  "RTCRtpTransceiver",
  "RTCCertificate",
  "RTCRtpScriptTransform",
];

/** Fixes `value` as the property `name` of `owner`, for good. */
function lock(owner: object, name: string, value: unknown): void {
  defineProperty(owner, name, { value, writable: false, configurable: false, enumerable: false });
}

/** The getter of an accessor property, as the browser made it. */
function getter(owner: object, name: string): (this: unknown) => unknown {
  const get = ownDescriptor(owner, name)?.get;
  if (!get) throw new Error(`sandbox guard: no getter ${name}`);
  return get;
}

/** Takes the peer-connection constructors off the window, for good. */
export function removePeerConnections(w: Window): void {
  for (const name of PEER_CONNECTION) {
    if (!(name in w)) continue;
    try {
      Reflect.deleteProperty(w, name);
      if (name in w) lock(w, name, undefined);
    } catch {
      // nothing left to take
    }
  }
}

/**
 * Removes every frame element as soon as it is put into the document or a shadow root: the
 * observer runs before the event loop can load the frame. The ways to write a document that the
 * observer would not see (document.open/write, declarative shadow roots) are taken away, and a
 * frame element never hands its window or document to the code.
 */
export function refuseNestedFrames(doc: Document): void {
  const nodeType = getter(Node.prototype, "nodeType");
  const addedNodes = getter(MutationRecord.prototype, "addedNodes");
  const listLength = getter(NodeList.prototype, "length");
  const item = NodeList.prototype.item;
  const matches = Element.prototype.matches;
  const queryAll = Element.prototype.querySelectorAll;
  const remove = Element.prototype.remove;
  const observe = MutationObserver.prototype.observe;
  const attachShadow = Element.prototype.attachShadow;
  // Read by the browser as a dictionary: with no prototype, nothing the code adds to Object.prototype shows through.
  const options: MutationObserverInit = Object.create(null);
  options.childList = true;
  options.subtree = true;

  const drop = (node: Node | null) => {
    if (apply(nodeType, node, []) !== 1) return; // an element
    if (apply(matches, node, [FRAMES])) {
      apply(remove, node, []);
      return;
    }
    const nested: NodeList = apply(queryAll, node, [FRAMES]);
    // Back to front: the list is static, and each removal leaves the rest in place.
    for (let i = apply(listLength, nested, []) as number; i-- > 0;) apply(remove, apply(item, nested, [i]), []);
  };
  const observer = new MutationObserver((records) => {
    for (let r = 0; r < records.length; r++) {
      const added = apply(addedNodes, records[r], []) as NodeList;
      for (let i = 0, n = apply(listLength, added, []) as number; i < n; i++) {
        try {
          drop(apply(item, added, [i]));
        } catch {
          // one odd node must not spare the rest
        }
      }
    }
  });
  const watch = (root: Node) => apply(observe, observer, [root, options]);
  watch(doc);
  lock(Element.prototype, "attachShadow", function (this: Element, init: ShadowRootInit) {
    const shadow: ShadowRoot = apply(attachShadow, this, [init]);
    watch(shadow);
    return shadow;
  });

  const taken: [object, string[]][] = [
    [Document.prototype, ["open", "write", "writeln"]],
    [Element.prototype, ["setHTMLUnsafe", "setHTML"]],
    [ShadowRoot.prototype, ["setHTMLUnsafe", "setHTML"]],
    [Document, ["parseHTMLUnsafe", "parseHTML"]],
  ];
  for (const [owner, names] of taken) for (const name of names) if (name in owner) lock(owner, name, undefined);

  // In this engine a nested frame's window is of another origin already (it inherits the sandbox),
  // but no engine should hand one over through its element before the observer has run.
  const frameOwners = [globalThis.HTMLIFrameElement, globalThis.HTMLFrameElement, globalThis.HTMLObjectElement, globalThis.HTMLEmbedElement];
  for (const owner of frameOwners) {
    const proto: object | undefined = owner?.prototype;
    if (!proto) continue;
    for (const name of ["contentWindow", "contentDocument"]) {
      if (ownDescriptor(proto, name)) defineProperty(proto, name, { get: () => null, configurable: false, enumerable: true });
    }
    if (ownDescriptor(proto, "getSVGDocument")) lock(proto, "getSVGDocument", () => null);
  }
}
