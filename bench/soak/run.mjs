// The wall left open for a simulated day: 5,760 refreshes of the 15 s clock (a fake clock in the
// page) over 50 projects and 20 servers, one answer in ten changed each time. Prints the heap after
// the first hour and after the day (each after a forced collection), the DOM nodes, whether the
// map's frames stayed the same elements, and what is left alive once the wall is closed.
import { dirname } from "node:path";
import { fileURLToPath } from "node:url";
import { buildPage, withBenchPage } from "../lib/page-bench.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const outDir = await buildPage(here, "soak");
const DAY = Number(process.env.SOAK_TICKS ?? 5760);
const HOUR = 240;

await withBenchPage(
  outDir,
  async (page) => {
    const cdp = await page.context().newCDPSession(page);
    const heap = async () => {
      await cdp.send("HeapProfiler.collectGarbage");
      await cdp.send("HeapProfiler.collectGarbage");
      return (await cdp.send("Runtime.getHeapUsage")).usedSize / 1048576;
    };
    const started = Date.now();
    await page.evaluate(() => window.runBench());
    const first = await page.evaluate((n) => window.ticks(n), HOUR);
    const hourHeap = await heap();
    const hourFacts = await page.evaluate(() => window.facts());
    let rest = { fetches: 0, changed: 0 };
    for (let done = HOUR; done < DAY; done += HOUR) {
      const part = await page.evaluate((n) => window.ticks(n), Math.min(HOUR, DAY - done));
      rest = { fetches: rest.fetches + part.fetches, changed: rest.changed + part.changed };
    }
    const dayHeap = await heap();
    const dayFacts = await page.evaluate(() => window.facts());
    const closed = await page.evaluate(() => window.closeWall());
    const seconds = (Date.now() - started) / 1000;

    const notes = [];
    const ratio = dayHeap / hourHeap;
    console.log(
      `soak bench: ${DAY} refreshes (a simulated day), ${first.fetches + rest.fetches} reads, ${first.changed + rest.changed} changed answers; ${seconds.toFixed(0)} s of real time`,
    );
    console.log(`JS heap after an hour ${hourHeap.toFixed(2)} MB, after the day ${dayHeap.toFixed(2)} MB: ${ratio.toFixed(3)}×`);
    console.log(`DOM nodes after an hour ${hourFacts.nodes}, after the day ${dayFacts.nodes}; cards ${dayFacts.cards}; badge "${dayFacts.live}"`);
    console.log(`map and host elements kept through the day: ${dayFacts.kept} of ${dayFacts.marked}; page reloaded: ${dayFacts.reloaded}`);
    const sum = (l) => Object.values(l).reduce((a, b) => a + b, 0);
    console.log(
      `while open: ${dayFacts.alive.intervals} interval(s), ${sum(dayFacts.alive.listeners)} window and document listeners (${sum(closed.before.listeners)} before opening)`,
    );
    console.log(`left alive after closing: ${JSON.stringify(closed.after)} (before opening: ${JSON.stringify(closed.before)})`);
    if (ratio > 1.1) notes.push(`heap grew ${ratio.toFixed(3)}× after the first hour`);
    if (dayFacts.nodes !== hourFacts.nodes) notes.push(`DOM nodes went from ${hourFacts.nodes} to ${dayFacts.nodes}`);
    if (dayFacts.kept !== dayFacts.marked || dayFacts.reloaded) notes.push("frames were drawn anew");
    if (closed.after.intervals > closed.before.intervals || closed.after.timeouts > closed.before.timeouts) notes.push("timers left behind");
    const leftListeners = Object.entries(closed.after.listeners).filter(([k, n]) => n > (closed.before.listeners[k] ?? 0));
    if (leftListeners.length > 0) notes.push("listeners left behind: " + leftListeners.map(([k]) => k).join(", "));
    console.log(
      notes.length
        ? "targets: missed: " + notes.join("; ")
        : "targets: all met (heap ≤ 1.1× the first hour's, DOM flat, no frame drawn anew, nothing left behind)",
    );
  },
  { page: { viewport: { width: 1400, height: 1000 } } },
);
