import { describe, expect, it } from "vitest";
import { boxState, busyLine, followStep, pollInterval, readUpgradeStatus, statusPath, type UpgradeInputs } from "./upgrade-state";

const status = (phase: string, current = "1.0", target = "1.1") =>
  readUpgradeStatus({ phase, current, target, latest: "1.1", available: true, message: "msg-" + phase });
const inputs = (pending: string, phase: string | null, starting = false, abandoned = ""): UpgradeInputs => ({
  pending,
  status: phase === null ? undefined : status(phase, phase === "done" ? "1.1" : "1.0"),
  starting,
  abandoned,
});

describe("the upgrade box's state: pending × phase × start in flight", () => {
  it.each([
    // pending, phase, starting → busy, failed, done, what following does
    ["", "idle", false, false, false, false, "none"],
    ["", null, false, false, false, false, "none"],
    ["", "downloading", false, true, false, false, "adopt"],
    ["", "downloading", true, true, false, false, "none"],
    ["", "failed", false, false, true, false, "none"],
    ["", "rolled_back", false, false, true, false, "none"],
    ["", "done", false, false, false, true, "none"],
    ["1.1", "idle", false, true, false, false, "wait"],
    ["1.1", null, false, true, false, false, "wait"],
    ["1.1", "restarting", false, true, false, false, "wait"],
    ["1.1", "restarting", true, true, false, false, "none"],
    ["1.1", "done", false, true, false, true, "finish"],
    ["1.1", "failed", false, true, true, false, "finish"],
    ["", "idle", true, true, false, false, "none"],
  ] as const)("pending %j, phase %s, starting %s", (pending, phase, starting, busy, failed, done, step) => {
    const at = inputs(pending, phase, starting);
    expect(boxState(at)).toEqual({ busy, failed, done });
    expect(followStep(at).kind).toBe(step);
  });

  it("finishes a pending version that is running idle, and not done until current is the target", () => {
    expect(followStep({ pending: "1.1", status: status("idle", "1.1"), starting: false, abandoned: "" }).kind).toBe("finish");
    expect(boxState({ pending: "", status: status("done", "1.0", "1.1"), starting: false, abandoned: "" }).done).toBe(false);
  });

  it("does not adopt again an upgrade given up on, nor poll for it", () => {
    const stuck = { pending: "", status: status("downloading"), starting: false, abandoned: "1.1" };
    expect(followStep(stuck).kind).toBe("none");
    expect(boxState(stuck).busy).toBe(false);
    expect(pollInterval("", stuck.status, "1.1")).toBe(false);
    // another target running is followed
    expect(followStep({ ...stuck, status: status("downloading", "1.0", "1.2") })).toEqual({ kind: "adopt", target: "1.2" });
  });
});

describe("reading and polling", () => {
  it.each([
    ["", undefined, "", false, "/api/update?check=1"],
    ["1.1", undefined, "", 2000, "/api/update"],
    ["", status("verifying"), "", 2000, "/api/update?check=1"],
    ["", status("idle"), "", false, "/api/update?check=1"],
  ] as const)("pending %j and phase %o", (pending, s, abandoned, poll, path) => {
    expect(pollInterval(pending, s, abandoned)).toBe(poll);
    expect(statusPath(pending)).toBe(path);
  });

  it.each([
    [true, status("downloading"), "等待服务重新连接…"],
    [false, status("downloading"), "msg-downloading"],
    [false, status("idle"), "正在确认升级进度…"],
    [false, undefined, "正在确认升级进度…"],
  ])("the busy line with a failed read %s", (failed, s, line) => {
    expect(busyLine(failed, s)).toBe(line);
  });
});

describe("reading the upgrade status", () => {
  it("types every field and leaves out what is not a fact", () => {
    expect(readUpgradeStatus({ phase: 3, current: null, available: "yes", message: ["x"], target: "1.1" })).toEqual({
      phase: "",
      current: "",
      target: "1.1",
      latest: "",
      available: false,
      reason: "",
      message: "",
    });
    expect(boxState({ pending: "", status: readUpgradeStatus("<html>"), starting: false, abandoned: "" })).toEqual({ busy: false, failed: false, done: false });
  });
});
