import { describe, expect, it } from "vitest";
import { NotifyLimiter } from "./rate-limit";

describe("NotifyLimiter", () => {
  it("admits five a minute, folds the rest and frees the summary's place a minute after the first", () => {
    const limiter = new NotifyLimiter();
    const admitted = Array.from({ length: 8 }, (_, i) => limiter.admit(i * 1000));
    expect(admitted).toEqual([true, true, true, true, true, false, false, false]);
    expect(limiter.summaryWait(8_000)).toBe(52_000);
    expect(limiter.takeSummary(59_999)).toBe(0);
    expect(limiter.admit(59_999)).toBe(false); // joins the folded ones
    expect(limiter.takeSummary(60_000)).toBe(4);
    expect(limiter.summaryWait(60_000)).toBeUndefined();
    expect(limiter.admit(60_500)).toBe(false); // the summary took the free place
    expect(limiter.takeSummary(61_000)).toBe(1);
    expect(limiter.admit(62_000)).toBe(true);
  });

  it("folds 995 of a thousand in a second", () => {
    const limiter = new NotifyLimiter();
    let shown = 0;
    for (let i = 0; i < 1000; i++) if (limiter.admit(i)) shown++;
    expect([shown, limiter.folded]).toEqual([5, 995]);
  });
});
