// No frame element may come to exist in a widget frame. A frame starts to load (and Chromium
// opens a connection to its address) the moment it is put into the document, before any
// observer could take it out again; so every way to make one refuses at once: creating the
// element, the customised elements built on it, and markup parsed into a document or a fragment.
// Like the other guards, this takes what it calls before the display code runs and calls it
// through the captured Reflect.apply; the replacements are fixed for good.

export const NO_FRAMES = "组件不能嵌入框架";

const apply = Reflect.apply;
const defineProperty = Object.defineProperty;
const ownDescriptor = Object.getOwnPropertyDescriptor;
const create = Object.create;
const toText = String;
const lower = String.prototype.toLowerCase;
const indexOf = String.prototype.indexOf;
const slice = String.prototype.slice;
const FrameError = DOMException;

/** The elements that load a document of their own, and the same as a selector. */
const FRAME_LIST = ["iframe", "frame", "object", "embed", "fencedframe"];
export const FRAMES = FRAME_LIST.join(",");
const FRAME_NAMES: Record<string, boolean> = create(null);
for (const name of FRAME_LIST) FRAME_NAMES[name] = true;
const HTML = "http://www.w3.org/1999/xhtml";
// Node types, as numbers: the code may replace the global Node and its constants with it.
const ELEMENT = 1;
const DOCUMENT = 9;
const FRAGMENT = 11;

type Method = (this: unknown, ...args: unknown[]) => unknown;

function refuse(): never {
  throw new FrameError(NO_FRAMES, "NotSupportedError");
}

/** Whether a (possibly prefixed) element name names a frame, in any letter case. */
function framesName(qualified: string): boolean {
  const colon = apply(indexOf, qualified, [":"]) as number;
  const local = colon < 0 ? qualified : (apply(slice, qualified, [colon + 1]) as string);
  return FRAME_NAMES[apply(lower, local, []) as string] === true;
}

function own(owner: object, name: string): PropertyDescriptor {
  const d = ownDescriptor(owner, name);
  if (!d) throw new Error(`sandbox guard: no ${name}`);
  return d;
}

/** Replaces the method `name` of `owner` for good with `make(original)`. */
function wrapMethod(owner: object | undefined, name: string, make: (original: Method) => Method): void {
  const d = owner && ownDescriptor(owner, name);
  if (!owner || !d || typeof d.value !== "function") return;
  defineProperty(owner, name, { value: make(d.value as Method), writable: false, configurable: false, enumerable: d.enumerable });
}

/** Replaces the setter of the accessor `name` of `owner` for good, keeping its getter. */
function wrapSetter(owner: object, name: string, make: (original: (this: unknown, v: unknown) => void) => (this: unknown, v: unknown) => void): void {
  const d = ownDescriptor(owner, name);
  if (!d?.set) return;
  defineProperty(owner, name, { get: d.get, set: make(d.set), configurable: false, enumerable: d.enumerable });
}

export function refuseFrameElements(): void {
  const createElementNS = Document.prototype.createElementNS as Method;
  const innerHTML = own(Element.prototype, "innerHTML").set!;
  const ownerDocument = own(Node.prototype, "ownerDocument").get!;
  const parentNode = own(Node.prototype, "parentNode").get!;
  const nodeType = own(Node.prototype, "nodeType").get!;
  const namespaceURI = own(Element.prototype, "namespaceURI").get!;
  const localName = own(Element.prototype, "localName").get!;
  const shadowHost = own(ShadowRoot.prototype, "host").get!;
  const templateContent = own(HTMLTemplateElement.prototype, "content").get!;
  const onElement = { one: Element.prototype.querySelector as Method, all: Element.prototype.querySelectorAll as Method };
  const onDocument = { one: Document.prototype.querySelector as Method, all: Document.prototype.querySelectorAll as Method };
  const onFragment = { one: DocumentFragment.prototype.querySelector as Method, all: DocumentFragment.prototype.querySelectorAll as Method };
  // By local name as well as by selector: a selector's type in an XML document is matched as written.
  const byNameOnElement = Element.prototype.getElementsByTagNameNS as Method;
  const byNameOnDocument = Document.prototype.getElementsByTagNameNS as Method;
  const collectionLength = own(HTMLCollection.prototype, "length").get!;
  const listLength = own(NodeList.prototype, "length").get!;
  const item = NodeList.prototype.item as Method;

  /** Whether a tree (an element, a fragment or a document) holds a frame, in template contents too. */
  const holdsFrames = (root: unknown): boolean => {
    const type = apply(nodeType, root, []);
    const q = type === ELEMENT ? onElement : type === DOCUMENT ? onDocument : type === FRAGMENT ? onFragment : undefined;
    if (!q) return false;
    if (apply(q.one, root, [FRAMES]) !== null) return true;
    const byName = type === ELEMENT ? byNameOnElement : type === DOCUMENT ? byNameOnDocument : undefined;
    for (let i = 0; byName && i < FRAME_LIST.length; i++)
      if ((apply(collectionLength, apply(byName, root, ["*", FRAME_LIST[i]]), []) as number) > 0) return true;
    if (type === ELEMENT && apply(localName, root, []) === "template" && holdsFrames(apply(templateContent, root, []))) return true;
    const templates = apply(q.all, root, ["template"]);
    for (let i = 0, n = apply(listLength, templates, []) as number; i < n; i++) {
      if (holdsFrames(apply(templateContent, apply(item, templates, [i]), []))) return true;
    }
    return false;
  };

  /**
   * Parses `markup` as it would be parsed in `context` (an element, or none for a body), into a
   * fresh element that is in no document tree, so nothing in it loads, and refuses it if it holds
   * a frame.
   */
  const check = (markup: string, context: unknown, doc: unknown) => {
    const isElement = context !== null && apply(nodeType, context, []) === ELEMENT;
    const scratch = isElement
      ? apply(createElementNS, apply(ownerDocument, context, []), [apply(namespaceURI, context, []), apply(localName, context, [])])
      : apply(createElementNS, doc, [HTML, "body"]);
    apply(innerHTML, scratch, [markup]);
    if (holdsFrames(scratch)) refuse();
  };
  const markupOf = (v: unknown) => (v === null ? "" : toText(v));
  /** The element whose children markup next to `node` would become, or null where there is none. */
  const parentContext = (node: unknown) => {
    const parent = apply(parentNode, node, []);
    if (parent === null || apply(nodeType, parent, []) === DOCUMENT) return undefined; // the original throws or does nothing
    return apply(nodeType, parent, []) === ELEMENT ? parent : null;
  };

  wrapMethod(
    Document.prototype,
    "createElement",
    (original) =>
      function (this: unknown, ...args: unknown[]) {
        if (args.length > 0) {
          args[0] = toText(args[0]);
          if (framesName(args[0] as string)) refuse();
        }
        return apply(original, this, args);
      },
  );
  wrapMethod(
    Document.prototype,
    "createElementNS",
    (original) =>
      function (this: unknown, ...args: unknown[]) {
        if (args.length > 1) {
          args[1] = toText(args[1]);
          if (framesName(args[1] as string)) refuse();
        }
        return apply(original, this, args);
      },
  );
  wrapMethod(
    DOMImplementation.prototype,
    "createDocument",
    (original) =>
      function (this: unknown, ...args: unknown[]) {
        if (args.length > 1 && args[1] !== null && args[1] !== undefined) {
          args[1] = toText(args[1]);
          if (framesName(args[1] as string)) refuse();
        }
        return apply(original, this, args);
      },
  );
  // A customised element built on a frame is a frame made by its own constructor. The options are
  // read once and handed on as read: a getter cannot answer one thing here and another there.
  wrapMethod(
    globalThis.CustomElementRegistry?.prototype,
    "define",
    (original) =>
      function (this: unknown, ...args: unknown[]) {
        const options = args[2];
        if (options !== null && typeof options === "object") {
          const base = (options as { extends?: unknown }).extends;
          const read: { extends?: string } = create(null);
          if (base !== undefined) {
            read.extends = toText(base);
            if (framesName(read.extends)) refuse();
          }
          args[2] = read;
        }
        return apply(original, this, args);
      },
  );

  // Markup parsed in place: checked in a detached copy of its context first.
  wrapSetter(
    Element.prototype,
    "innerHTML",
    (original) =>
      function (this: unknown, v: unknown) {
        const markup = markupOf(v);
        check(markup, this, null);
        apply(original, this, [markup]);
      },
  );
  wrapSetter(
    ShadowRoot.prototype,
    "innerHTML",
    (original) =>
      function (this: unknown, v: unknown) {
        const markup = markupOf(v);
        const host = apply(shadowHost, this, []);
        check(markup, host, apply(ownerDocument, host, []));
        apply(original, this, [markup]);
      },
  );
  wrapSetter(
    Element.prototype,
    "outerHTML",
    (original) =>
      function (this: unknown, v: unknown) {
        const markup = markupOf(v);
        const context = parentContext(this);
        if (context !== undefined) check(markup, context, apply(ownerDocument, this, []));
        apply(original, this, [markup]);
      },
  );
  wrapMethod(
    Element.prototype,
    "insertAdjacentHTML",
    (original) =>
      function (this: unknown, ...args: unknown[]) {
        if (args.length > 1) {
          args[0] = toText(args[0]);
          args[1] = toText(args[1]);
          const where = apply(lower, args[0], []) as string;
          const context =
            where === "afterbegin" || where === "beforeend" ? this : where === "beforebegin" || where === "afterend" ? parentContext(this) : undefined;
          if (context !== undefined) check(args[1] as string, context, apply(ownerDocument, this, []));
        }
        return apply(original, this, args);
      },
  );
  wrapMethod(
    Document.prototype,
    "execCommand",
    (original) =>
      function (this: unknown, ...args: unknown[]) {
        if (args.length > 0 && apply(lower, toText(args[0]), []) === "inserthtml") {
          args[0] = "insertHTML";
          args[2] = markupOf(args[2] ?? "");
          check(args[2] as string, null, this);
        }
        return apply(original, this, args);
      },
  );

  // Markup parsed into a tree of its own: that tree is refused before anyone can adopt it.
  wrapMethod(
    DOMParser.prototype,
    "parseFromString",
    (original) =>
      function (this: unknown, ...args: unknown[]) {
        const doc = apply(original, this, args);
        if (holdsFrames(doc)) refuse();
        return doc;
      },
  );
  wrapMethod(
    Range.prototype,
    "createContextualFragment",
    (original) =>
      function (this: unknown, ...args: unknown[]) {
        const fragment = apply(original, this, args);
        if (holdsFrames(fragment)) refuse();
        return fragment;
      },
  );
  // A transform can build any element by a computed name; widgets have no use for one.
  if ("XSLTProcessor" in globalThis) Reflect.deleteProperty(globalThis, "XSLTProcessor");
}
