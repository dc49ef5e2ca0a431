// @vitest-environment jsdom
import { describe, expect, it } from "vitest";
import { NO_FRAMES, refuseFrameElements } from "./frame-elements";

// One document for the file: the guard changes prototypes for good, as it does in a frame.
refuseFrameElements();
const frames = () => document.querySelectorAll("iframe,frame,object,embed").length;
const XHTML = "http://www.w3.org/1999/xhtml";

describe("frame elements", () => {
  const holder = () => document.body.appendChild(document.createElement("div"));
  it.each<[string, () => unknown]>([
    ["created", () => document.createElement("iframe")],
    ["created in capitals", () => document.createElement("IFRAME")],
    ["created with a name that turns into one", () => document.createElement({ toString: () => "embed" } as unknown as string)],
    ["created in a namespace with a prefix", () => document.createElementNS(XHTML, "h:object")],
    ["made the root of a new document", () => document.implementation.createDocument(XHTML, "frame")],
    ["customised", () => customElements.define("x-frame", class extends HTMLElement {}, { extends: "iframe" })],
    ["written as markup", () => (holder().innerHTML = '<p><iframe srcdoc="x"></iframe></p>')],
    ["written into a template", () => (document.createElement("template").innerHTML = "<div><embed></div>")],
    ["written into a template inside markup", () => (holder().innerHTML = "<template><template><iframe></iframe></template></template>")],
    ["written into a shadow root", () => (holder().attachShadow({ mode: "closed" }).innerHTML = "<object></object>")],
    ["written next to an element", () => holder().appendChild(document.createElement("span")).insertAdjacentHTML("afterend", "<iframe></iframe>")],
    ["written over an element", () => (holder().appendChild(document.createElement("span")).outerHTML = "<iframe></iframe>")],
    ["parsed into a document", () => new DOMParser().parseFromString("<iframe></iframe>", "text/html")],
    ["parsed from XML", () => new DOMParser().parseFromString(`<x xmlns:h="${XHTML}"><h:iframe/></x>`, "application/xml")],
    ["parsed into a fragment", () => document.createRange().createContextualFragment("<iframe></iframe>")],
  ])("are refused when %s", (_name, make) => {
    expect(make).toThrow(NO_FRAMES);
    expect(frames()).toBe(0);
  });

  it("leave a target as it was when its markup is refused", () => {
    const box = holder();
    box.innerHTML = "<b>kept</b>";
    expect(() => (box.innerHTML = "<i>new</i><iframe></iframe>")).toThrow(NO_FRAMES);
    expect(box.innerHTML).toBe("<b>kept</b>");
  });

  it.each<[string, () => string]>([
    ["markup", () => ((holder().innerHTML = "<svg><path d='M0 0'/></svg><p>帧 frame object</p>"), document.querySelector("svg p, p")!.textContent!)],
    [
      "a template",
      () => {
        const t = document.createElement("template");
        t.innerHTML = "<i>x</i>";
        return t.content.textContent!;
      },
    ],
    ["a parsed document", () => new DOMParser().parseFromString("<p>iframe</p>", "text/html").body.textContent!],
    ["a customised element", () => (customElements.define("x-button", class extends HTMLButtonElement {}, { extends: "button" }), "defined")],
    ["other elements", () => document.createElementNS("http://www.w3.org/2000/svg", "g").localName],
  ])("leave %s alone", (_name, make) => {
    expect(make()).toBeTruthy();
  });

  it("cannot be taken back", () => {
    expect(() => Object.defineProperty(Document.prototype, "createElement", { value: () => null })).toThrow(TypeError);
    expect(() => Object.defineProperty(Element.prototype, "innerHTML", { set: () => undefined })).toThrow(TypeError);
  });
});
