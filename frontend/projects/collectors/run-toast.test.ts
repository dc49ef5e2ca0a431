import { describe, expect, it } from "vitest";
import { runToast } from "./run-toast";

describe("runToast", () => {
  it.each([
    ["an ok run", { status: "ok", message: "200 OK" }, "官网：正常 · 200 OK", "info"],
    ["a warning is still an info toast", { status: "warn", message: "慢" }, "官网：注意 · 慢", "info"],
    ["a failed run is an error toast", { status: "down", message: "连接超时" }, "官网：异常 · 连接超时", "error"],
    ["a status without a label is shown raw", { status: "skipped", message: "" }, "官网：skipped · ", "info"],
    ["an absent message is empty", { status: "ok" }, "官网：正常 · ", "info"],
    ["no status leaves the status out", { message: "已排队" }, "官网：已排队", "info"],
    ["no status and no message leave the name", {}, "官网", "info"],
    ["a status that is not text counts as none", { status: 3, message: "x" }, "官网：x", "info"],
    ["an answer that is not an object", null, "官网", "info"],
  ])("%s", (_name, answer, text, kind) => {
    expect(runToast("官网", answer)).toEqual({ text, kind });
  });
});
