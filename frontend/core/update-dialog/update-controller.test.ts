import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { UpdateState } from "../bridge/client-bridge";
import { createUpdateController, type PageSignals, type UpdateController } from "./update-controller";
import type { UpdateCommand } from "./update-phase";
import { updateState } from "./test-state";

type Answer = UpdateState | Error;

/** A stand-in for the host: answers each call with the next scripted answer (the last one repeats). */
function scriptedHost(answers: Answer[]) {
  const commands: UpdateCommand[] = [];
  const update = vi.fn(async (command: UpdateCommand) => {
    commands.push(command);
    const answer = answers.length > 1 ? answers.shift()! : answers[0];
    if (answer instanceof Error) throw answer;
    return answer;
  });
  return { commands, update };
}

function fakePage(hidden = false) {
  const visibility = new Set<() => void>();
  const requests = new Set<() => void>();
  const signals: PageSignals = {
    isHidden: () => hidden,
    onVisibilityChange(listener) {
      visibility.add(listener);
      return () => visibility.delete(listener);
    },
    onCheckRequest(listener) {
      requests.add(listener);
      return () => requests.delete(listener);
    },
  };
  return {
    signals,
    setHidden(next: boolean) {
      hidden = next;
      for (const listener of [...visibility]) listener();
    },
    requestCheck() {
      for (const listener of [...requests]) listener();
    },
    listenerCount: () => visibility.size + requests.size,
  };
}

function setup(answers: Answer[], hidden = false) {
  const host = scriptedHost(answers);
  const page = fakePage(hidden);
  const controller = createUpdateController({ update: host.update, page: page.signals });
  const stop = controller.start();
  return { host, page, controller, stop };
}

const phaseOf = (controller: UpdateController) => controller.getState()?.phase ?? null;
const advance = (ms: number) => vi.advanceTimersByTimeAsync(ms);

beforeEach(() => {
  vi.useFakeTimers();
});
afterEach(() => {
  vi.useRealTimers();
});

describe("check schedule", () => {
  it("checks quietly 10 s after mount, and not before", async () => {
    const { host } = setup([updateState("current")]);
    await advance(9_999);
    expect(host.commands).toEqual([]);
    await advance(1);
    expect(host.commands).toEqual(["check"]);
  });

  it("does not check at 10 s when the page starts hidden; the first change to visible checks", async () => {
    const { host, page } = setup([updateState("current")], true);
    await advance(10_000);
    expect(host.commands).toEqual([]);
    page.setHidden(true);
    await advance(0);
    expect(host.commands).toEqual([]);
    page.setHidden(false);
    await advance(0);
    expect(host.commands).toEqual(["check"]);
    // once a check was started, neither visibility nor the 10 s timer start another
    page.setHidden(true);
    page.setHidden(false);
    await advance(10_000);
    expect(host.commands).toEqual(["check"]);
  });

  it("skips the 10 s check when an explicit check came first", async () => {
    const { host, page, controller } = setup([updateState("current")]);
    await advance(5_000);
    page.requestCheck();
    await advance(0);
    controller.close();
    await advance(5_000);
    expect(host.commands).toEqual(["check"]);
  });

  it("checks quietly every 24 hours, but not while the dialog is open or the page hidden", async () => {
    const { host, page, controller } = setup([updateState("current")]);
    await advance(10_000);
    await advance(86_400_000 - 10_000);
    expect(host.commands).toEqual(["check", "check"]);

    page.requestCheck(); // explicit: the dialog now shows "current"
    await advance(0);
    expect(phaseOf(controller)).toBe("current");
    await advance(86_400_000);
    expect(host.commands).toEqual(["check", "check", "check"]);

    controller.close();
    page.setHidden(true);
    await advance(86_400_000);
    expect(host.commands).toEqual(["check", "check", "check"]);
  });

  it("stops everything on unmount and drops an answer that arrives late", async () => {
    let answer!: (state: UpdateState) => void;
    const update = vi.fn(() => new Promise<UpdateState>((resolve) => (answer = resolve)));
    const page = fakePage();
    const controller = createUpdateController({ update, page: page.signals });
    const stop = controller.start();
    page.requestCheck();
    expect(phaseOf(controller)).toBe("checking");
    stop();
    expect(page.listenerCount()).toBe(0);
    answer(updateState("checking"));
    await advance(86_400_000);
    expect(phaseOf(controller)).toBe("checking");
    expect(update).toHaveBeenCalledTimes(1);
  });
});

describe("quiet checks open the dialog only for something to act on", () => {
  it.each<[string, Answer, string | null]>([
    ["current", updateState("current"), null],
    ["failed", updateState("failed"), null],
    ["disabled", updateState("disabled"), null],
    ["a rejected call", new Error("bridge gone"), null],
    ["cancelled", updateState("cancelled"), null],
    ["available", updateState("available", { version: "0.1.20" }), "available"],
    ["a download under way", updateState("downloading", { received: 1, total: 2 }), "downloading"],
    ["verifying", updateState("verifying"), "verifying"],
    ["ready", updateState("ready", { version: "0.1.20" }), "ready"],
  ])("answer %s", async (_name, answer, shown) => {
    const { controller } = setup([updateState("checking"), answer, updateState("current")]);
    await advance(10_000);
    // the quiet check shows no "checking" of its own, and the busy answer keeps it closed
    expect(phaseOf(controller)).toBeNull();
    await advance(160);
    expect(phaseOf(controller)).toBe(shown);
  });

  it("once a quiet check has shown a download, its failure is shown too", async () => {
    const { controller } = setup([updateState("downloading", { received: 1, total: 2 }), updateState("failed")]);
    await advance(10_000);
    expect(phaseOf(controller)).toBe("downloading");
    await advance(160);
    expect(phaseOf(controller)).toBe("failed");
  });

  it("shows a later explicit check in full once a quiet answer was dropped", async () => {
    const { controller, page } = setup([updateState("current")]);
    await advance(10_000);
    expect(phaseOf(controller)).toBeNull();
    page.requestCheck();
    expect(phaseOf(controller)).toBe("checking");
    await advance(0);
    expect(phaseOf(controller)).toBe("current");
  });
});

describe("explicit checks and commands", () => {
  it.each<[string, Answer[], (string | null)[]]>([
    ["finds nothing new", [updateState("current")], ["checking", "current"]],
    ["the call is rejected", [new Error("no host")], ["checking", "failed"]],
    ["the manager is already ready (it ignores the check)", [updateState("ready", { version: "0.1.20" })], ["checking", "ready"]],
    ["the manager is not enabled", [updateState("disabled")], ["checking", "disabled"]],
    ["the host has no update manager (empty phase)", [updateState("")], ["checking", "failed"]],
    ["the answer has a phase nobody knows", [updateState("exploded", { version: "9.9.9" })], ["checking", "failed"]],
  ])("an explicit check when %s", async (_name, answers, phases) => {
    const { controller, page } = setup(answers);
    page.requestCheck();
    const seen = [phaseOf(controller)];
    await advance(0);
    seen.push(phaseOf(controller));
    expect(seen).toEqual(phases);
  });

  it("polls every 160 ms while busy and stops at the first answer that is not", async () => {
    const { controller, host, page } = setup([updateState("checking"), updateState("checking"), updateState("available"), updateState("current")]);
    page.requestCheck();
    await advance(0);
    expect(host.commands).toEqual(["check"]);
    await advance(159);
    expect(host.commands).toEqual(["check"]);
    await advance(1);
    expect(host.commands).toEqual(["check", "status"]);
    await advance(160);
    expect(host.commands).toEqual(["check", "status", "status"]);
    expect(phaseOf(controller)).toBe("available");
    await advance(10_000);
    expect(host.commands).toEqual(["check", "status", "status"]);
  });

  it("shows downloading at once, keeping the release, and follows the counts", async () => {
    const available = updateState("available", { version: "0.1.20", notes: "修复" });
    const { controller, page } = setup([
      available,
      updateState("downloading", { version: "0.1.20", notes: "修复" }),
      updateState("downloading", { version: "0.1.20", notes: "修复", received: 5242880, total: 10485760 }),
      updateState("ready", { version: "0.1.20", notes: "修复" }),
    ]);
    page.requestCheck();
    await advance(0);
    void controller.send("download");
    expect(controller.getState()).toEqual({ ...available, phase: "downloading" });
    await advance(0);
    await advance(160);
    expect(controller.getState()).toMatchObject({ phase: "downloading", received: 5242880, total: 10485760 });
    await advance(160);
    expect(phaseOf(controller)).toBe("ready");
  });

  it("cancelling a download shows cancelling, polls, and closes on cancelled", async () => {
    const downloading = updateState("downloading", { version: "0.1.20", received: 100, total: 1000 });
    const { controller, host, page } = setup([downloading, updateState("cancelling"), updateState("cancelling"), updateState("cancelled")]);
    page.requestCheck();
    await advance(0);
    await advance(80); // a status poll is pending…
    void controller.send("cancel"); // …and is superseded by the cancel
    expect(controller.getState()).toEqual({ ...downloading, phase: "cancelling" });
    await advance(0);
    expect(phaseOf(controller)).toBe("cancelling");
    await advance(160);
    expect(phaseOf(controller)).toBe("cancelling");
    await advance(160);
    expect(phaseOf(controller)).toBeNull();
    expect(host.commands).toEqual(["check", "cancel", "status", "status"]);
    await advance(1_000);
    expect(host.commands).toHaveLength(4);
  });

  it("applies only the answer to the latest command", async () => {
    const pending: ((state: UpdateState) => void)[] = [];
    const update = vi.fn(() => new Promise<UpdateState>((resolve) => pending.push(resolve)));
    const page = fakePage();
    const controller = createUpdateController({ update, page: page.signals });
    controller.start();
    page.requestCheck();
    void controller.send("cancel");
    pending[1](updateState("cancelling"));
    await advance(0);
    pending[0](updateState("available", { version: "0.1.20" })); // the check's answer, now stale
    await advance(0);
    expect(phaseOf(controller)).toBe("cancelling");
  });

  it("lets the user close only when no task runs; closing sends nothing", async () => {
    const { controller, host, page } = setup([updateState("checking"), updateState("available", { version: "0.1.20" })]);
    page.requestCheck();
    await advance(0);
    controller.close();
    expect(phaseOf(controller)).toBe("checking");
    await advance(160);
    controller.close();
    expect(phaseOf(controller)).toBeNull();
    expect(host.commands).toEqual(["check", "status"]);
  });
});
