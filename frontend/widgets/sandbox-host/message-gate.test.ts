import { describe, expect, it } from "vitest";
import { acceptMessage, type IncomingMessage } from "./message-gate";

const frame = {} as Window;
const other = {} as Window;
const port = {} as MessagePort;

const message = (data: unknown, over: Partial<IncomingMessage> = {}): IncomingMessage => ({ source: frame, origin: "null", data, ports: [], ...over });

describe("message gate", () => {
  it.each([
    ["a result", message({ type: "widget-result", error: "" }), false, { kind: "result", error: "" }],
    ["an error", message({ type: "widget-result", error: "boom" }), false, { kind: "result", error: "boom" }],
    ["a height", message({ type: "widget-height", height: 240 }), false, { kind: "height", height: 240 }],
    ["board ready with a port in board mode", message({ type: "board-ready" }, { ports: [port] }), true, { kind: "board-ready", port }],
  ])("accepts %s", (_name, event, board, wanted) => {
    expect(acceptMessage(event, frame, board)).toEqual(wanted);
  });

  it.each([
    ["another frame's window", message({ type: "widget-result", error: "" }, { source: other }), false],
    ["the page itself", message({ type: "widget-height", height: 10 }, { source: null }), false],
    ["a real origin", message({ type: "widget-result", error: "" }, { origin: "http://127.0.0.1:5173" }), false],
    ["an empty origin", message({ type: "widget-result", error: "" }, { origin: "" }), false],
    ["null data", message(null), false],
    ["a string", message("widget-result"), false],
    ["a list", message([{ type: "widget-result", error: "" }]), false],
    ["an unknown type", message({ type: "widget-resize", height: 10 }), false],
    ["an infinite height", message({ type: "widget-height", height: Infinity }), false],
    ["NaN height", message({ type: "widget-height", height: NaN }), false],
    ["a height as text", message({ type: "widget-height", height: "240" }), false],
    ["an error object", message({ type: "widget-result", error: {} }), false],
    ["a result without error", message({ type: "widget-result" }), false],
    ["board ready outside board mode", message({ type: "board-ready" }, { ports: [port] }), false],
    ["board ready without a port", message({ type: "board-ready" }), true],
    ["board ready with two ports", message({ type: "board-ready" }, { ports: [port, port] }), true],
  ])("ignores %s", (_name, event, board) => {
    expect(acceptMessage(event, frame, board)).toBeNull();
  });

  it("ignores everything while the frame has no window", () => {
    expect(acceptMessage(message({ type: "widget-result", error: "" }, { source: null }), null, false)).toBeNull();
  });

  it("passes the first 300 characters of an error", () => {
    const accepted = acceptMessage(message({ type: "widget-result", error: "x".repeat(1000) }), frame, false);
    expect(accepted).toEqual({ kind: "result", error: "x".repeat(300) });
  });
});
