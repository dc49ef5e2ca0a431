// @vitest-environment jsdom
import { describe, expect, it } from "vitest";
import { refuseNestedFrames, removePeerConnections } from "./guards";

// One document for the file: the guards change prototypes for good, as they do in a frame.
refuseNestedFrames(document);
const settle = () => new Promise((r) => setTimeout(r, 0));

describe("nested frames", () => {
  it.each([
    ["appended", () => document.body.appendChild(document.createElement("iframe"))],
    ["written as markup", () => (document.body.insertAdjacentHTML("beforeend", '<div class="holder"><p><iframe srcdoc="x"></iframe></p></div>'), undefined)],
    ["an object element", () => document.body.appendChild(document.createElement("object"))],
    ["an embed element", () => document.body.appendChild(document.createElement("embed"))],
  ])("are removed when %s", async (_name, insert) => {
    insert();
    await settle();
    expect(document.querySelectorAll("iframe,object,embed").length).toBe(0);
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
});

it("takes the peer-connection constructors away", () => {
  const w = { RTCPeerConnection: class {}, webkitRTCPeerConnection: class {} } as unknown as Window;
  removePeerConnections(w);
  expect("RTCPeerConnection" in w && (w as unknown as Record<string, unknown>).RTCPeerConnection).toBeFalsy();
  expect((w as unknown as Record<string, unknown>).webkitRTCPeerConnection).toBeUndefined();
});
