import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { LivePoller } from "./live-poller";

class HttpError extends Error {
  constructor(readonly status: number) {
    super("failed " + status);
  }
}

interface Call {
  signal: AbortSignal;
  resolve: (answer: unknown) => void;
  reject: (err: unknown) => void;
}

/**
 * A poller whose calls stay open until the test settles them. A call gives up when its signal
 * aborts, unless `ignoresAbort`: then it stays open and may still answer late, as a call that
 * does not honour its signal would. With `readsDocument` the poller is given no `hidden` and
 * reads the (stubbed) document's visibility, as the page's poller does.
 */
function setup({ ignoresAbort = false, readsDocument = false } = {}) {
  const calls: Call[] = [];
  const events: string[] = [];
  let hidden = false;
  const page = { visibilityState: "visible" };
  if (readsDocument) vi.stubGlobal("document", page);
  const poller = new LivePoller({
    call: (signal) =>
      new Promise((resolve, reject) => {
        calls.push({ signal, resolve, reject });
        if (!ignoresAbort) signal.addEventListener("abort", () => reject(new HttpError(0)));
      }),
    accepts: (answer) => answer === "good",
    onAnswer: (answer) => events.push("answer " + String(answer)),
    onFailure: (failure) => events.push("failure " + failure),
    onStop: () => events.push("stop"),
    ...(readsDocument ? {} : { hidden: () => hidden }),
  });
  const hide = (value: boolean) => {
    hidden = value;
    page.visibilityState = value ? "hidden" : "visible";
  };
  return { poller, calls, events, hide };
}

const after = (ms: number) => vi.advanceTimersByTimeAsync(ms);

beforeEach(() => {
  vi.useFakeTimers();
});
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

describe("LivePoller", () => {
  it("calls at once and every 5 s, each answer reported", async () => {
    const { poller, calls, events } = setup();
    poller.start();
    expect(calls).toHaveLength(1);
    calls[0].resolve("good");
    await after(5_000);
    expect(calls).toHaveLength(2);
    calls[1].resolve("good");
    await after(0);
    expect(events).toEqual(["answer good", "answer good"]);
    poller.stop();
  });

  it("skips a call while one is in flight and aborts it after 9 s", async () => {
    const { poller, calls, events } = setup();
    poller.start();
    await after(5_000);
    // the first call is still open: no second one
    expect(calls).toHaveLength(1);
    await after(4_000);
    expect(calls[0].signal.aborted).toBe(true);
    expect(events).toEqual(["failure down"]);
    await after(1_000);
    expect(calls).toHaveLength(2);
    poller.stop();
  });

  it("never has more than one call open against a server that answers in 6 s", async () => {
    const { poller, calls } = setup();
    let open = 0;
    let most = 0;
    const answerLater = (c: Call) => {
      open++;
      most = Math.max(most, open);
      setTimeout(() => {
        open--;
        c.resolve("good");
      }, 6_000);
    };
    poller.start();
    answerLater(calls[0]);
    for (let s = 0; s < 60; s++) {
      const before = calls.length;
      await after(1_000);
      for (const c of calls.slice(before)) answerLater(c);
    }
    expect(most).toBe(1);
    // a call every 10 s: started, answered after 6 s, the next tick 4 s later
    expect(calls.length).toBe(7);
    poller.stop();
  });

  it.each<[string, (c: Call) => void]>([
    ["a 404", (c) => c.reject(new HttpError(404))],
    ["an answer it does not accept", (c) => c.resolve({ live: {}, summary: { project: { id: "other" } } })],
  ])("pauses 30 s after %s", async (_name, settle) => {
    const { poller, calls, events } = setup();
    poller.start();
    settle(calls[0]);
    await after(29_999);
    expect(calls).toHaveLength(1);
    expect(events).toEqual(["failure unsupported"]);
    await after(5_000);
    expect(calls).toHaveLength(2);
    poller.stop();
  });

  // A call may reject with anything, not only an error that has a status.
  it.each<[string, unknown]>([
    ["a 502", new HttpError(502)],
    ["null", null],
    ["undefined", undefined],
  ])("keeps calling after another failure: %s", async (_name, err) => {
    const { poller, calls, events } = setup();
    poller.start();
    calls[0].reject(err);
    await after(5_000);
    expect(calls).toHaveLength(2);
    expect(events).toEqual(["failure down"]);
    poller.stop();
  });

  it.each<[string, boolean]>([
    ["as its option says", false],
    ["as the document says", true],
  ])("skips calls while the page is hidden, %s", async (_name, readsDocument) => {
    const { poller, calls, hide } = setup({ readsDocument });
    hide(true);
    poller.start();
    await after(20_000);
    expect(calls).toHaveLength(0);
    hide(false);
    await after(5_000);
    expect(calls).toHaveLength(1);
    poller.stop();
  });

  it.each<[string, boolean]>([
    ["its late answer dropped", true],
    ["its abort not reported as a failure", false],
  ])("stops: the call in flight is aborted, %s, the marker told to go", async (_name, ignoresAbort) => {
    const { poller, calls, events } = setup({ ignoresAbort });
    poller.start();
    const first = calls[0];
    poller.stop();
    expect(first.signal.aborted).toBe(true);
    first.resolve("good");
    await after(60_000);
    expect(calls).toHaveLength(1);
    expect(events).toEqual(["stop"]);
  });

  it("a stopped run's late answer neither lands nor frees the slot of the call a restart made", async () => {
    const { poller, calls, events } = setup({ ignoresAbort: true });
    poller.start();
    poller.stop();
    poller.start();
    expect(calls).toHaveLength(2);
    calls[0].resolve("good");
    await after(5_000);
    // the restart's call is still open, so the tick makes no third one
    expect(calls).toHaveLength(2);
    expect(events).toEqual(["stop"]);
    poller.stop();
  });

  it("restarts with an immediate call and no pause left", async () => {
    const { poller, calls, events } = setup();
    poller.start();
    calls[0].reject(new HttpError(404));
    await after(1_000);
    poller.stop();
    poller.start();
    expect(calls).toHaveLength(2);
    // an answer to the first run that arrives now belongs to nobody
    calls[1].resolve("good");
    await after(0);
    expect(events).toEqual(["failure unsupported", "stop", "answer good"]);
    // the stopped run's timer is gone: the next call comes 5 s after the restart, not sooner
    await after(4_000);
    expect(calls).toHaveLength(2);
    await after(1_000);
    expect(calls).toHaveLength(3);
    poller.stop();
  });

  it("a start while running restarts without telling the marker to go or reporting the aborted call", async () => {
    const { poller, calls, events } = setup();
    poller.start();
    poller.start();
    expect(calls[0].signal.aborted).toBe(true);
    calls[1].resolve("good");
    await after(0);
    expect(events).toEqual(["answer good"]);
    poller.stop();
  });
});
