import { describe, expect, it } from "vitest";
import { hostPausedWidgets } from "./paused";

describe("hostPausedWidgets", () => {
  it.each([
    ["no bridge (a plain browser)", {}, false],
    ["a bridge without the flag", { __tervala: { call() {} } }, false],
    ["a bridge with the flag off", { __tervala: { call() {}, codeWidgetsPaused: false } }, false],
    ["a bridge with the flag on", { __tervala: { call() {}, codeWidgetsPaused: true } }, true],
    ["a flag that is only truthy", { __tervala: { codeWidgetsPaused: "true" } }, false],
    ["a bridge that is not an object", { __tervala: "paused" }, false],
    ["a null bridge", { __tervala: null }, false],
  ])("%s", (_name, scope, expected) => {
    expect(hostPausedWidgets(scope)).toBe(expected);
  });
});
