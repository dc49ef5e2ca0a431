// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { bindToastHost } from "../toast/notify";
import { copyText } from "./copy-text";

let toasts: string[];
let unbind: () => void;
beforeEach(() => {
  toasts = [];
  unbind = bindToastHost((text, kind) => toasts.push(kind + ":" + text));
});
afterEach(() => {
  unbind();
  vi.unstubAllGlobals();
  Reflect.deleteProperty(document, "execCommand");
});

type Clipboard = "works" | "refuses" | "missing";

function stub(clipboard: Clipboard, command: "works" | "fails" | "throws") {
  const written: string[] = [];
  const writeText = async (text: string) => {
    if (clipboard === "refuses") throw new DOMException("denied", "NotAllowedError");
    written.push(text);
  };
  vi.stubGlobal("navigator", { ...navigator, clipboard: clipboard === "missing" ? undefined : { writeText } });
  const selected: string[] = [];
  Object.defineProperty(document, "execCommand", {
    configurable: true,
    value: (name: string) => {
      const area = document.activeElement instanceof HTMLTextAreaElement ? document.activeElement : document.querySelector("textarea");
      // hidden: fixed at the top left corner, fully transparent
      const hidden = area?.style.position === "fixed" && area.style.top === "0px" && area.style.left === "0px" && area.style.opacity === "0";
      selected.push(name + ":" + (area?.value ?? "") + (hidden ? "" : " (visible)"));
      if (command === "throws") throw new Error("no");
      return command === "works";
    },
  });
  return { written, selected };
}

describe("the copy routine", () => {
  it.each([
    ["the clipboard", "works", "fails", true, ["shop"], []],
    ["a refused clipboard falls back to the copy command", "refuses", "works", true, [], ["copy:shop"]],
    ["a missing clipboard falls back to the copy command", "missing", "works", true, [], ["copy:shop"]],
    ["both failing", "refuses", "fails", false, [], ["copy:shop"]],
    ["a throwing copy command", "missing", "throws", false, [], ["copy:shop"]],
  ] as const)("%s", async (_, clipboard, command, copied, written, selected) => {
    const seen = stub(clipboard, command);
    expect(await copyText("shop")).toBe(copied);
    expect(seen.written).toEqual(written);
    expect(seen.selected).toEqual(selected);
    expect(toasts).toEqual([copied ? "info:已复制" : "error:当前浏览器无法复制，请长按文字选择"]);
    expect(document.querySelector("textarea")).toBeNull(); // the hidden area is always removed
  });

  it("confirms with the caller's own words", async () => {
    stub("works", "fails");
    await copyText("T-1", "已复制任务 ID");
    expect(toasts).toEqual(["info:已复制任务 ID"]);
  });
});
