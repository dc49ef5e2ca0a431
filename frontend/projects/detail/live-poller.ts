import type { LiveFailure } from "./live-view";

export const LIVE_EVERY = 5_000;
export const LIVE_TIMEOUT = 9_000;
export const LIVE_PAUSE = 30_000;

export interface LivePollerOptions {
  /** One live call; it must give up when the signal aborts. */
  call: (signal: AbortSignal) => Promise<unknown>;
  /** The answer is a live answer for this poller's object. */
  accepts: (answer: unknown) => boolean;
  /** A good answer, while this poller still runs. */
  onAnswer: (answer: unknown) => void;
  /** A failure (the marker must go). */
  onFailure: (failure: LiveFailure) => void;
  /** The poller stopped (hidden or gone): the marker must go. */
  onStop: () => void;
  hidden?: () => boolean;
}

const statusOf = (err: unknown) => (typeof err === "object" && err !== null ? (err as { status?: unknown }).status : undefined);

/**
 * Calls at once and then every 5 s. A call is skipped while the page is hidden, while one is in
 * flight and during the 30 s pause after a 404; a call is aborted after 9 s. After `stop` no
 * answer or failure is reported, so a late answer can never land under another key.
 */
export class LivePoller {
  private timer: ReturnType<typeof setInterval> | undefined;
  private inFlight: AbortController | undefined;
  private pausedUntil = 0;
  private running = false;

  constructor(private readonly options: LivePollerOptions) {}

  /** Starts (or restarts after a stop) with an immediate call; clears any pause. */
  start(): void {
    this.stop(false);
    this.running = true;
    this.pausedUntil = 0;
    this.tick();
    this.timer = setInterval(() => this.tick(), LIVE_EVERY);
  }

  /** Stops the timer and aborts the call in flight. */
  stop(report = true): void {
    const was = this.running;
    this.running = false;
    if (this.timer !== undefined) clearInterval(this.timer);
    this.timer = undefined;
    this.inFlight?.abort();
    this.inFlight = undefined;
    if (was && report) this.options.onStop();
  }

  private tick(): void {
    const hidden = this.options.hidden ?? (() => document.visibilityState === "hidden");
    if (!this.running || hidden() || this.inFlight !== undefined || Date.now() < this.pausedUntil) return;
    const controller = new AbortController();
    this.inFlight = controller;
    const timeout = setTimeout(() => controller.abort(), LIVE_TIMEOUT);
    const mine = () => this.running && this.inFlight === controller;

    this.options
      .call(controller.signal)
      .then(
        (answer) => {
          if (!mine()) return;
          if (this.options.accepts(answer)) this.options.onAnswer(answer);
          else this.fail(404);
        },
        (err: unknown) => {
          if (!mine()) return;
          this.fail(controller.signal.aborted ? 0 : statusOf(err));
        },
      )
      .finally(() => {
        clearTimeout(timeout);
        if (this.inFlight === controller) this.inFlight = undefined;
      });
  }

  private fail(status: unknown): void {
    if (status === 404) this.pausedUntil = Date.now() + LIVE_PAUSE;
    this.options.onFailure(status === 404 ? "unsupported" : "down");
  }
}
