// @vitest-environment jsdom
import { describe, expect, it } from "vitest";
import { refuseNestedFrames, removePeerConnections } from "./guards";

// One document for the file: the guards change prototypes for good, as they do in a frame.
refuseNestedFrames(document);
const settle = () => new Promise((r) => setTimeout(r, 0));
const frames = () => document.querySelectorAll("iframe,object,embed").length;

describe("nested frames", () => {
  it.each([
    ["appended", () => document.body.appendChild(document.createElement("iframe"))],
    ["written as markup", () => (document.body.insertAdjacentHTML("beforeend", '<div class="holder"><p><iframe srcdoc="x"></iframe></p></div>'), undefined)],
    ["an object element", () => document.body.appendChild(document.createElement("object"))],
    ["an embed element", () => document.body.appendChild(document.createElement("embed"))],
  ])("are removed when %s", async (_name, insert) => {
    insert();
    await settle();
    expect(frames()).toBe(0);
  });

  it("are removed from shadow roots too", async () => {
    const host = document.body.appendChild(document.createElement("div"));
    const shadow = host.attachShadow({ mode: "closed" });
    shadow.appendChild(document.createElement("iframe"));
    await settle();
    expect(shadow.querySelectorAll("iframe").length).toBe(0);
  });

  it("leave other markup alone", async () => {
    document.body.insertAdjacentHTML("beforeend", '<svg id="chart"><path d="M0 0"/></svg>');
    await settle();
    expect(document.getElementById("chart")).not.toBeNull();
  });

  it("cannot come back through document.write", () => {
    expect(document.write).toBeUndefined();
    expect(document.open).toBeUndefined();
  });

  it("hand out neither window nor document", () => {
    const f = document.createElement("iframe");
    document.body.appendChild(f);
    expect([f.contentWindow, f.contentDocument]).toEqual([null, null]);
  });

  // Display code runs after the guard and may replace whatever the guard would call. (Replacing
  // the language's own call and iteration would stop this test's runner too: the browser test has those.)
  const noop = { value: () => undefined, writable: true };
  it.each<[string, [object, PropertyKey, PropertyDescriptor][]]>([
    [
      "removal",
      [
        [Element.prototype, "remove", noop],
        [Node.prototype, "removeChild", noop],
      ],
    ],
    [
      "queries",
      [
        [Element.prototype, "matches", { value: () => false, writable: true }],
        [Element.prototype, "querySelectorAll", { value: () => [], writable: true }],
        [NodeList.prototype, "forEach", noop],
      ],
    ],
    [
      "the observer",
      [
        [MutationObserver.prototype, "observe", noop],
        [MutationRecord.prototype, "addedNodes", { get: () => document.createDocumentFragment().childNodes }],
        [globalThis, "MutationObserver", noop],
      ],
    ],
    ["node types", [[Node.prototype, "nodeType", { get: () => 3 }]]],
  ])("are removed with %s replaced", async (_name, patches) => {
    const saved = patches.map(([owner, key]) => [owner, key, Object.getOwnPropertyDescriptor(owner, key)] as const);
    for (let i = 0; i < patches.length; i++) Object.defineProperty(patches[i][0], patches[i][1], { configurable: true, ...patches[i][2] });
    const host = document.body.appendChild(document.createElement("div"));
    host.innerHTML = "<p><iframe></iframe></p><object></object>";
    host.attachShadow({ mode: "open" }).appendChild(document.createElement("iframe"));
    await settle();
    for (let i = 0; i < saved.length; i++) {
      const [owner, key, d] = saved[i];
      if (d) Object.defineProperty(owner, key, d);
      else delete (owner as Record<PropertyKey, unknown>)[key];
    }
    expect([frames(), host.shadowRoot!.querySelectorAll("iframe").length]).toEqual([0, 0]);
  });

  it("cannot be switched off by putting the originals back", () => {
    expect(() => Object.defineProperty(Element.prototype, "attachShadow", { value: () => null })).toThrow(TypeError);
    expect(() => Object.defineProperty(HTMLIFrameElement.prototype, "contentWindow", { get: () => window })).toThrow(TypeError);
  });
});

it("takes the peer-connection constructors away", () => {
  const w = { RTCPeerConnection: class {}, webkitRTCPeerConnection: class {}, RTCIceTransport: class {}, Other: 1 } as unknown as Window;
  removePeerConnections(w);
  expect(Object.keys(w)).toEqual(["Other"]);
});
