// @vitest-environment jsdom
import { afterEach, expect, it, vi } from "vitest";
import { watchHeight } from "./post";

afterEach(() => vi.unstubAllGlobals());

it("reports the root's height at most once per animation frame, and never a zero height", () => {
  let resize: () => void = () => undefined;
  const frames: FrameRequestCallback[] = [];
  vi.stubGlobal(
    "ResizeObserver",
    class {
      constructor(callback: () => void) {
        resize = callback;
      }
      observe() {}
    },
  );
  vi.stubGlobal("requestAnimationFrame", (cb: FrameRequestCallback) => frames.push(cb));
  const posted = vi.spyOn(window.parent, "postMessage").mockImplementation(() => undefined);
  const root = document.createElement("div");
  let height = 0;
  Object.defineProperty(root, "scrollHeight", { get: () => height });

  watchHeight(root);
  resize();
  resize();
  expect(frames).toHaveLength(1); // the load report and two changes share one frame
  frames.shift()!(0);
  expect(posted).not.toHaveBeenCalled(); // zero height: nothing to say

  height = 240;
  resize();
  resize();
  resize();
  frames.shift()!(0);
  expect(posted.mock.calls).toEqual([[{ type: "widget-height", height: 240 }, "*", []]]);
  expect(frames).toHaveLength(0);
});
