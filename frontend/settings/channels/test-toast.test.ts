import { describe, expect, it } from "vitest";
import { testToast } from "./test-toast";

describe("the toast after a test or rehearsal, first match wins", () => {
  it.each<[string, unknown, string, string, "info" | "error"]>([
    ["the demo before everything", { demo: true, skipped: true, preview: true, sent: true }, "script", "演示模式不执行脚本，也不会发出通知", "info"],
    ["a skip before a preview", { skipped: true, preview: true, method: "GET" }, "script", "脚本选择跳过本次通知", "info"],
    ["a preview names its method", { preview: true, method: "PUT", sent: true }, "script", "预演通过 · 已构造 PUT 请求，未发送", "info"],
    ["a preview without a method reads as the default POST", { preview: true, method: 7 }, "script", "预演通过 · 已构造 POST 请求，未发送", "info"],
    ["a script sent", { sent: true }, "script", "服务商已受理测试请求", "info"],
    ["a ready-made channel needs no sent flag", {}, "bark", "服务商已受理测试请求", "info"],
    ["a script not confirmed", { sent: false }, "script", "服务商未确认受理", "error"],
    ["a truthy text is not a flag", { sent: "yes", demo: "true" }, "script", "服务商未确认受理", "error"],
    ["no answer at all", null, "script", "服务商未确认受理", "error"],
  ])("%s", (_, answer, type, text, kind) => {
    expect(testToast(answer, type)).toEqual({ text, kind });
  });
});
