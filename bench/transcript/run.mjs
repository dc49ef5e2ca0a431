// Builds the bench page, opens it in headless Chromium and prints the cost of a streaming reply
// over a short and a long transcript, measured in the same run, with the ratio between them.
import { dirname } from "node:path";
import { fileURLToPath } from "node:url";
import { buildPage, withBenchPage } from "../lib/page-bench.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const outDir = await buildPage(here, "transcript", { define: { __CLIENT_VERSION__: JSON.stringify("bench") } });
const seconds = Number(process.env.BENCH_SECONDS ?? 30);
const rate = 100;
const trace = process.env.BENCH_TRACE;

const results = await withBenchPage(
  outDir,
  async (page) => {
    const browser = page.context().browser();
    if (trace) await browser.startTracing(page, { path: trace, categories: ["devtools.timeline", "disabled-by-default-devtools.timeline"] });
    const measured = await page.evaluate(([s, r]) => window.runBench(s, r), [seconds, rate]);
    if (trace) await browser.stopTracing();
    return measured;
  },
  { page: { viewport: { width: 1360, height: 900 }, reducedMotion: process.env.BENCH_REDUCED ? "reduce" : "no-preference" } },
);

const fmt = (n) => n.toFixed(n < 1 ? 3 : 2).padStart(8);
console.log(`transcript bench: a long reply streamed at ${rate} deltas/s for ${seconds} s in Chromium (ms)`);
console.log("items   deltas  per-delta  (script)  frame p95  (idle p95)  frame max  tasks>50ms   mount");
for (const r of results) {
  console.log(
    `${String(r.items).padStart(5)}  ${String(r.deltas).padStart(7)}  ${fmt(r.perDelta)}  ${(Math.round(r.renderShare * 100) + " %").padStart(8)}  ${fmt(r.frameP95)}   ${fmt(r.idleP95)}   ${fmt(r.frameMax)}  ${String(r.longTasks.length).padStart(10)}  ${fmt(r.mountMs)}`,
  );
}
const mean = (items, key) => {
  const of = results.filter((r) => r.items === items);
  return of.reduce((a, r) => a + r[key], 0) / of.length;
};
const ratio = mean(1000, "perDelta") / mean(10, "perDelta");
const notes = [];
if (ratio > 1.3) notes.push(`per-delta cost at 1,000 items is ${ratio.toFixed(2)}× that at 10 (target ≤ 1.3×)`);
for (const r of results) {
  if (r.frameP95 >= 16) notes.push(`p95 frame ${r.frameP95.toFixed(1)} ms at ${r.items} items (target < 16 ms)`);
  if (r.longTasks.length) notes.push(`${r.longTasks.length} tasks over 50 ms at ${r.items} items (longest ${Math.max(...r.longTasks).toFixed(0)} ms)`);
}
console.log(`per-delta 1,000 items / 10 items (mean of both runs each): ${ratio.toFixed(2)}×`);
console.log(notes.length ? "targets: some missed\n  " + notes.join("\n  ") : "targets: all met (per-delta ≤ 1.3×, p95 frame < 16 ms, no task over 50 ms)");
