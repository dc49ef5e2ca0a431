// Builds the bench page, opens it in headless Chromium and prints the medians of a large cockpit:
// first render, hover to paint, range switch, and a refresh with unchanged data against the
// first render measured in the same run.
import { dirname } from "node:path";
import { fileURLToPath } from "node:url";
import { sandboxRuntime } from "../../frontend/sandbox/build-plugin.mjs";
import { buildPage, withBenchPage } from "../lib/page-bench.mjs";

const here = dirname(fileURLToPath(import.meta.url));
// The page holds the whole cockpit, whose usage board can run display code in the sandbox.
const outDir = await buildPage(here, "overview", { plugins: [sandboxRuntime()] });
const rounds = Number(process.env.BENCH_ROUNDS ?? 5);
const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];

async function bench(page) {
  const result = await page.evaluate((n) => window.runBench(n), rounds);
  // The renderer's main-thread busy time (script, style, layout, paint) around each hover.
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Performance.enable");
  const metric = async (name) => (await cdp.send("Performance.getMetrics")).metrics.find((m) => m.name === name).value * 1000;
  const busy = () => metric("TaskDuration");
  await page.evaluate(() => window.hoverStep("mount"));
  const costs = [];
  const parts = { ScriptDuration: [], RecalcStyleDuration: [], LayoutDuration: [] };
  for (let i = 0; i < 60; i++) {
    const before = await busy();
    const partsBefore = {};
    for (const k of Object.keys(parts)) partsBefore[k] = await metric(k);
    await page.evaluate((k) => window.hoverStep("hover", k), i);
    costs.push((await busy()) - before);
    for (const k of Object.keys(parts)) parts[k].push((await metric(k)) - partsBefore[k]);
  }
  const idle = [];
  for (let i = 0; i < 60; i++) {
    const before = await busy();
    for (const k of Object.keys(parts)) await metric(k);
    await page.evaluate((k) => window.hoverStep("idle", k), i);
    idle.push((await busy()) - before);
    for (const k of Object.keys(parts)) await metric(k);
  }
  await page.evaluate(() => window.hoverStep("unmount"));
  const part = (k) => median(parts[k]);
  return {
    ...result,
    hoverBusy: median(costs),
    hoverBusyMax: Math.max(...costs),
    hoverScript: part("ScriptDuration"),
    hoverStyleLayout: part("RecalcStyleDuration") + part("LayoutDuration"),
    idle: median(idle),
  };
}

const r = await withBenchPage(outDir, bench, { viewport: { width: 1360, height: 900 } });

const ms = (n) => n.toFixed(n < 10 ? 2 : 1).padStart(9) + " ms";
const share = r.refresh / r.first;
console.log(`overview bench: 300 projects, usage board of 300 groups × 1,200 points; medians of ${rounds} rounds in Chromium`);
console.log(`first render           ${ms(r.first)}`);
console.log(`hover to paint         ${ms(r.hover)}   (slowest ${r.hoverMax.toFixed(2)} ms), from the pointer event to its frame`);
console.log(
  `hover, main thread     ${ms(r.hoverBusy)}   (slowest ${r.hoverBusyMax.toFixed(2)} ms), busy time: script ${r.hoverScript.toFixed(2)}, style and layout ${r.hoverStyleLayout.toFixed(2)}, the rest paint; measuring alone costs ${r.idle.toFixed(2)}`,
);
console.log(`range switch           ${ms(r.range)}`);
console.log(`refresh, unchanged     ${ms(r.refresh)}   ${(share * 100).toFixed(2)} % of the first render; ${r.refreshCommits} page commits`);
const own = r.refresh - r.server;
console.log(
  `  of which the server   ${ms(r.server)}   (the stand-in server turning the ${r.megabytes.toFixed(1)} MB answer text into a response, on the page's thread)`,
);
console.log(
  `  the page's own part   ${ms(own)}   ${((own / r.first) * 100).toFixed(2)} % of the first render: reading the answer's bytes and finding them unchanged`,
);
const notes = [];
if (r.hover >= 16) notes.push("hover ≥ 16 ms to its frame");
if (r.hoverBusy >= 16) notes.push("hover busy ≥ 16 ms");
if (share > 0.05) notes.push("refresh above 5 % of the first render");
if (r.refreshCommits > 0) notes.push("an unchanged refresh re-rendered the page");
console.log(
  notes.length ? `targets: missed (${notes.join(", ")})` : "targets: all met (hover < 16 ms; unchanged refresh ≤ 5 % of the first render, nothing re-rendered)",
);
