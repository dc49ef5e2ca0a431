export const NOTIFY_LIMIT = 5;
export const NOTIFY_WINDOW_MS = 60_000;

/**
 * At most `limit` notifications in any `windowMs`; the ones over are folded and wait for one
 * summary, which takes the next free place. While folded ones wait, newer ones join them.
 */
export class NotifyLimiter {
  private sent: number[] = [];
  private foldedCount = 0;

  constructor(
    private readonly limit = NOTIFY_LIMIT,
    private readonly windowMs = NOTIFY_WINDOW_MS,
  ) {}

  get folded(): number {
    return this.foldedCount;
  }

  /** True when a notification may go out at `now` (it then counts); false folds it. */
  admit(now: number): boolean {
    this.expire(now);
    if (this.foldedCount === 0 && this.sent.length < this.limit) {
      this.sent.push(now);
      return true;
    }
    this.foldedCount++;
    return false;
  }

  /** Milliseconds until the summary may go out; undefined when nothing is folded. */
  summaryWait(now: number): number | undefined {
    this.expire(now);
    if (this.foldedCount === 0) return undefined;
    return this.sent.length < this.limit ? 0 : this.sent[0] + this.windowMs - now;
  }

  /** The folded count when the summary may go out now (it then counts), else 0. */
  takeSummary(now: number): number {
    if (this.summaryWait(now) !== 0) return 0;
    this.sent.push(now);
    const count = this.foldedCount;
    this.foldedCount = 0;
    return count;
  }

  private expire(now: number) {
    while (this.sent.length > 0 && now - this.sent[0] >= this.windowMs) this.sent.shift();
  }
}

export const foldedTitle = (count: number): string => `另有 ${count} 条新告警`;
