import type { UpdateState } from "../bridge/client-bridge";
import { isBusy, isKnownPhase, stateWithPhase, worthShowingQuietly, type UpdateCommand } from "./update-phase";

export const FIRST_CHECK_DELAY_MS = 10_000;
export const CHECK_INTERVAL_MS = 86_400_000;
export const POLL_DELAY_MS = 160;
export const CHECK_REQUEST_EVENT = "tv.checkUpdate";

/** The timers the controller uses; tests hand in a fake one. */
export interface Clock {
  setTimeout(run: () => void, ms: number): unknown;
  clearTimeout(handle: unknown): void;
  setInterval(run: () => void, ms: number): unknown;
  clearInterval(handle: unknown): void;
}

/** What the controller needs to know about the page it lives in. */
export interface PageSignals {
  isHidden(): boolean;
  /** Calls `listener` on every visibility change; returns the function that stops. */
  onVisibilityChange(listener: () => void): () => void;
  /** Calls `listener` on every explicit check request; returns the function that stops. */
  onCheckRequest(listener: () => void): () => void;
}

export interface UpdateControllerOptions {
  update(command: UpdateCommand): Promise<UpdateState>;
  clock?: Clock;
  page?: PageSignals;
}

export interface UpdateController {
  /** The dialog state: null while the dialog is closed. */
  getState(): UpdateState | null;
  subscribe(listener: () => void): () => void;
  /** Starts the check schedule; returns `stop`. Safe to call again after `stop`. */
  start(): () => void;
  /** Drops late answers and removes every timer and listener. */
  stop(): void;
  send(command: UpdateCommand): Promise<void>;
  /** Hides the dialog unless a task is running; the manager keeps its state. */
  close(): void;
}

// Handles are whatever the platform's timers return; they are only ever passed back to it.
type TimerHandle = Parameters<typeof clearTimeout>[0];

export const browserClock: Clock = {
  setTimeout: (run, ms) => globalThis.setTimeout(run, ms),
  clearTimeout: (handle) => globalThis.clearTimeout(handle as TimerHandle),
  setInterval: (run, ms) => globalThis.setInterval(run, ms),
  clearInterval: (handle) => globalThis.clearInterval(handle as TimerHandle),
};

export function browserPage(win: Window = window): PageSignals {
  const doc = win.document;
  return {
    isHidden: () => doc.visibilityState === "hidden",
    onVisibilityChange(listener) {
      doc.addEventListener("visibilitychange", listener);
      return () => doc.removeEventListener("visibilitychange", listener);
    },
    onCheckRequest(listener) {
      win.addEventListener(CHECK_REQUEST_EVENT, listener);
      return () => win.removeEventListener(CHECK_REQUEST_EVENT, listener);
    },
  };
}

/**
 * Decides when to check for a client update, sends the commands, polls while a task runs and keeps
 * the state the dialog shows. Only the answer to the latest command is applied.
 */
export function createUpdateController(options: UpdateControllerOptions): UpdateController {
  const clock = options.clock ?? browserClock;
  const page = options.page ?? browserPage();
  const listeners = new Set<() => void>();

  let state: UpdateState | null = null;
  let requestCounter = 0;
  let pollTimer: unknown;
  let quiet = false;
  let started = false;
  let teardown: (() => void) | undefined;

  function setState(next: UpdateState | null) {
    if (next === state) return;
    state = next;
    for (const listener of listeners) listener();
  }

  function clearPoll() {
    if (pollTimer === undefined) return;
    clock.clearTimeout(pollTimer);
    pollTimer = undefined;
  }

  async function send(command: UpdateCommand): Promise<void> {
    const request = ++requestCounter;
    clearPoll();

    if (command === "check" && !quiet) setState(stateWithPhase("checking"));
    else if (command === "download") setState(stateWithPhase("downloading", state));
    else if (command === "cancel") setState(stateWithPhase("cancelling", state));

    let answer: UpdateState;
    try {
      answer = await options.update(command);
    } catch {
      answer = stateWithPhase("failed");
    }
    // A phase the manager never answers (the empty one of a host without an update manager, say)
    // must not read as "already the latest version": it is a failed call.
    if (!isKnownPhase(answer.phase)) answer = stateWithPhase("failed");
    if (request !== requestCounter) return;

    if (answer.phase === "cancelled" || (quiet && !worthShowingQuietly(answer.phase))) {
      setState(null);
    } else {
      quiet = false;
      setState(answer);
    }
    if (isBusy(answer.phase)) {
      pollTimer = clock.setTimeout(() => {
        pollTimer = undefined;
        void send("status");
      }, POLL_DELAY_MS);
    }
  }

  function requestCheck(quietly: boolean) {
    if (quietly && (page.isHidden() || state !== null)) return;
    started = true;
    quiet = quietly;
    void send("check");
  }

  function stop() {
    requestCounter++;
    clearPoll();
    teardown?.();
    teardown = undefined;
  }

  function start() {
    if (teardown) return stop;
    const firstCheck = clock.setTimeout(() => {
      if (!started) requestCheck(true);
    }, FIRST_CHECK_DELAY_MS);
    const daily = clock.setInterval(() => requestCheck(true), CHECK_INTERVAL_MS);
    const stopVisibility = page.onVisibilityChange(() => {
      if (!started && !page.isHidden()) requestCheck(true);
    });
    const stopRequests = page.onCheckRequest(() => requestCheck(false));
    teardown = () => {
      clock.clearTimeout(firstCheck);
      clock.clearInterval(daily);
      stopVisibility();
      stopRequests();
    };
    return stop;
  }

  return {
    getState: () => state,
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
    start,
    stop,
    send,
    close() {
      if (state !== null && !isBusy(state.phase)) setState(null);
    },
  };
}
