// @vitest-environment jsdom
import { afterEach, expect, it, vi } from "vitest";
import { watchHeight } from "./post";

afterEach(() => vi.unstubAllGlobals());

it("reports the root's height on every size change, never a zero height", () => {
  let resize: () => void = () => undefined;
  const observed: Element[] = [];
  vi.stubGlobal(
    "ResizeObserver",
    class {
      constructor(callback: () => void) {
        resize = callback;
      }
      observe(target: Element) {
        observed.push(target);
      }
    },
  );
  const posted = vi.spyOn(window.parent, "postMessage").mockImplementation(() => undefined);
  const root = document.createElement("div");
  let height = 0;
  Object.defineProperty(root, "scrollHeight", { get: () => height });

  watchHeight(root);
  expect(observed).toEqual([root]);
  resize(); // laid out at load, still empty: nothing to say
  expect(posted).not.toHaveBeenCalled();

  height = 240;
  resize();
  height = 300;
  resize();
  expect(posted.mock.calls).toEqual([
    [{ type: "widget-height", height: 240 }, "*", []],
    [{ type: "widget-height", height: 300 }, "*", []],
  ]);
});
