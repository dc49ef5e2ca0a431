// Builds the bench page, serves it with a loopback server holding the answers of a large cockpit,
// opens it in headless Chromium and prints the medians: first render, hover to paint, range switch,
// and a refresh with unchanged data against the first render measured in the same run.
import { dirname } from "node:path";
import { fileURLToPath } from "node:url";
import { sandboxRuntime } from "../../frontend/sandbox/build-plugin.mjs";
import { buildPage, withBareBenchPage } from "../lib/page-bench.mjs";
import { boardAnswer, overviewAnswer } from "./overview-data.mjs";

const here = dirname(fileURLToPath(import.meta.url));
// The page holds the whole cockpit, whose usage board can run display code in the sandbox.
const outDir = await buildPage(here, "overview", { plugins: [sandboxRuntime()] });
const rounds = Number(process.env.BENCH_ROUNDS ?? 5);
const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];
// Every read is a fresh answer with the same content, as a server would send it.
const overviewText = JSON.stringify(overviewAnswer());
const routes = { "/api/overview": overviewText, "/api/boards/overview": JSON.stringify(boardAnswer()) };

async function bench(page) {
  const result = await page.evaluate((n) => window.runBench(n), rounds);
  // The renderer's main-thread CPU time (script, style, layout, paint) around each step: on a
  // busy machine the time inside tasks would also count the waits for a core.
  await page.send("Performance.enable", { timeDomain: "threadTicks" });
  const metric = async (name) => (await page.send("Performance.getMetrics")).metrics.find((m) => m.name === name).value * 1000;
  const busy = () => metric("TaskDuration");
  const measured = async (step, arg) => {
    const before = await busy();
    const value = await page.evaluate(([s, a]) => window.benchStep(s, a), [step, arg]);
    return { value, busy: (await busy()) - before };
  };

  // First render and unchanged refreshes, each refresh less an idle page over the same span.
  const firstBusy = [];
  const refresh = [];
  const refreshBusy = [];
  let refreshCommits = 0;
  for (let r = 0; r < rounds; r++) {
    await page.evaluate(() => window.benchStep("prepare"));
    firstBusy.push((await measured("mount")).busy);
    for (let i = 0; i < 4; i++) {
      const { value, busy: cost } = await measured("refresh");
      const idle = await measured("wait", value.ms);
      refresh.push(value.ms);
      refreshBusy.push(cost - idle.busy);
      refreshCommits += value.commits;
    }
    await page.evaluate(() => window.benchStep("unmount"));
  }

  await page.evaluate(() => window.benchStep("mount"));
  const costs = [];
  const parts = { ScriptDuration: [], RecalcStyleDuration: [], LayoutDuration: [] };
  for (let i = 0; i < 60; i++) {
    const before = await busy();
    const partsBefore = {};
    for (const k of Object.keys(parts)) partsBefore[k] = await metric(k);
    await page.evaluate((k) => window.benchStep("hover", k), i);
    costs.push((await busy()) - before);
    for (const k of Object.keys(parts)) parts[k].push((await metric(k)) - partsBefore[k]);
  }
  const idle = [];
  for (let i = 0; i < 60; i++) {
    const before = await busy();
    for (const k of Object.keys(parts)) await metric(k);
    await page.evaluate(() => window.benchStep("idle"));
    idle.push((await busy()) - before);
    for (const k of Object.keys(parts)) await metric(k);
  }
  await page.evaluate(() => window.benchStep("unmount"));
  const part = (k) => median(parts[k]);
  return {
    ...result,
    firstBusy: median(firstBusy),
    refresh: median(refresh),
    refreshBusy: median(refreshBusy),
    refreshCommits,
    hoverBusy: median(costs),
    hoverBusyMax: Math.max(...costs),
    hoverScript: part("ScriptDuration"),
    hoverStyleLayout: part("RecalcStyleDuration") + part("LayoutDuration"),
    idle: median(idle),
  };
}

// A Chromium without the DevTools network agent, which would copy each answer to text on the
// page's thread (see bare-page.mjs): the reads are timed as the page pays them.
const r = await withBareBenchPage(outDir, bench, { routes, viewport: { width: 1360, height: 900 } });

const ms = (n) => n.toFixed(n < 10 ? 2 : 1).padStart(9) + " ms";
const share = r.refreshBusy / r.firstBusy;
const load = (await import("node:os")).loadavg()[0];
console.log(
  `overview bench: 300 projects, usage board of 300 groups × 1,200 points, answer ${(overviewText.length / 1e6).toFixed(1)} MB from a loopback server; medians of ${rounds} rounds in Chromium (load average ${load.toFixed(1)})`,
);
console.log(`first render           ${ms(r.first)}   main thread CPU ${ms(r.firstBusy)}`);
console.log(`hover to paint         ${ms(r.hover)}   (slowest ${r.hoverMax.toFixed(2)} ms), from the pointer event to its frame`);
console.log(
  `hover, main thread     ${ms(r.hoverBusy)}   (slowest ${r.hoverBusyMax.toFixed(2)} ms), CPU time: script ${r.hoverScript.toFixed(2)}, style and layout ${r.hoverStyleLayout.toFixed(2)}, the rest paint; measuring alone costs ${r.idle.toFixed(2)}`,
);
console.log(`range switch           ${ms(r.range)}   (the other range's answer read from the server and drawn)`);
console.log(
  `refresh, unchanged     ${ms(r.refresh)}   main thread CPU ${ms(r.refreshBusy)} (less an idle page over the same span), ${(share * 100).toFixed(2)} % of the first render's; ${r.refreshCommits} page commits in ${rounds * 4} refreshes`,
);
const notes = [];
if (r.hover >= 16) notes.push("hover ≥ 16 ms to its frame");
if (r.hoverBusy >= 16) notes.push("hover CPU time ≥ 16 ms");
if (share > 0.05) notes.push("refresh above 5 % of the first render");
if (r.refreshCommits > 0) notes.push("an unchanged refresh re-rendered the page");
console.log(
  notes.length ? `targets: missed (${notes.join(", ")})` : "targets: all met (hover < 16 ms; unchanged refresh ≤ 5 % of the first render, nothing re-rendered)",
);
