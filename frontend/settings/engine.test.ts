import { describe, expect, it } from "vitest";
import { enginePill, installOutcome, readAgentStatus } from "./engine";

describe("the engine's pill and an install's outcome", () => {
  it.each([
    ["a failed start wins", { ompPath: "/opt/omp", probeError: "exit 1" }, "oh-my-pi 启动失败", false, { text: "安装失败：exit 1", kind: "error" }],
    ["installed", { ompPath: "/opt/omp" }, "oh-my-pi 已安装", true, { text: "oh-my-pi 已安装", kind: "info" }],
    ["an installer failure", { exitErr: "network down" }, "oh-my-pi 未安装", false, { text: "安装失败：network down", kind: "error" }],
    ["nothing known", { ompPath: 7 }, "oh-my-pi 未安装", false, null],
  ])("%s", (_, answer, text, ok, outcome) => {
    const status = readAgentStatus(answer);
    expect(enginePill(status)).toEqual({ text, ok });
    expect(installOutcome(status)).toEqual(outcome);
  });
});
