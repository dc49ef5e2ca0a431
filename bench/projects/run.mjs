// Builds the bench page, serves it with an overview answer of 300 projects, opens it in headless
// Chromium and prints medians. There is no peer library for a list of lanes: the refresh is
// printed as a ratio against the first render measured in the same run.
import { dirname } from "node:path";
import { fileURLToPath } from "node:url";
import { sandboxRuntime } from "../../frontend/sandbox/build-plugin.mjs";
import { buildPage, withBareBenchPage } from "../lib/page-bench.mjs";
import { overviewAnswer } from "./overview-data.mjs";

const here = dirname(fileURLToPath(import.meta.url));
// Every refresh is a fresh answer with the same content, as a server would send it.
const answer = JSON.stringify(overviewAnswer(300));
// The lanes reach the widget sandbox (for mini views with code), whose runtime is built as text.
const outDir = await buildPage(here, "projects", { plugins: [sandboxRuntime()] });

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};

// The answers come from a loopback server, in a Chromium without the DevTools network agent, which
// would copy each answer to text on the page's thread: the refresh is timed as the page pays it.
await withBareBenchPage(outDir, run, { routes: { "/api/overview": answer }, viewport: { width: 1360, height: 900 } });

async function run(page) {
  // The renderer's main-thread CPU time (script, style, layout, paint) around one step: on a busy
  // machine the time inside tasks would also count the waits for a core.
  await page.send("Performance.enable", { timeDomain: "threadTicks" });
  const busy = async () => (await page.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration").value * 1000;
  const measured = async (step, arg) => {
    const before = await busy();
    const result = await page.evaluate(([s, a]) => window.runBench(s, a), [step, arg]);
    return { result, busy: (await busy()) - before };
  };

  const rounds = Number(process.env.BENCH_ROUNDS ?? 5);
  const first = [];
  const firstBusy = [];
  for (let i = 0; i < rounds; i++) {
    await page.evaluate(() => window.runBench("freshAnswer"));
    const { result, busy: cost } = await measured("firstRender");
    first.push(result);
    firstBusy.push(cost);
    if (i < rounds - 1) await page.evaluate(() => window.runBench("unmount"));
  }
  const narrow = [];
  const widen = [];
  for (let i = 0; i < rounds; i++) {
    const keys = await page.evaluate(() => window.runBench("keystrokes"));
    narrow.push(...keys.narrow);
    widen.push(...keys.widen);
  }
  const refresh = [];
  const refreshBusy = [];
  const bareBusy = [];
  let laneRenders = 0;
  // A refresh is short and the machine noisy: four samples per round.
  const refreshes = rounds * 4;
  for (let i = 0; i < refreshes; i++) {
    const { result, busy: cost } = await measured("refresh");
    // The same span on the idle page, so the figure is the refresh's own cost.
    const idle = await measured("idle", result.ms);
    refresh.push(result.ms);
    refreshBusy.push(cost - idle.busy);
    laneRenders += result.laneRenders;
    const bare = await measured("bareRead");
    bareBusy.push(bare.busy - (await measured("idle", bare.result.ms)).busy);
  }
  const lanes = await page.evaluate(() => window.runBench("lanes"));

  const fmt = (n) => n.toFixed(n < 10 ? 2 : 1).padStart(8);
  const ratio = median(refreshBusy) / median(firstBusy);
  const echo = (keys) => keys.map((k) => k.first);
  const settled = (keys) => keys.map((k) => k.settled);
  const worst = Math.max(...echo(narrow), ...echo(widen));
  const load = (await import("node:os")).loadavg()[0];
  console.log(
    `projects bench: ${lanes} lanes, ${lanes * 3} pinned metrics, answer ${(answer.length / 1e6).toFixed(2)} MB; medians of ${rounds} rounds (refreshes: ${refreshes}) in Chromium (ms; load average ${load.toFixed(1)})`,
  );
  console.log("step                                   to paint    main thread CPU");
  console.log(`first render                           ${fmt(median(first))}    ${fmt(median(firstBusy))}`);
  for (const [name, keys] of [
    ["narrowing", narrow],
    ["widening back", widen],
  ]) {
    const label = `keystroke, ${name} (${keys.length} keys)`.padEnd(38);
    console.log(
      `${label} ${fmt(median(echo(keys)))}    worst ${fmt(Math.max(...echo(keys)))}   the box; the lanes: median ${fmt(median(settled(keys)))}, worst ${fmt(Math.max(...settled(keys)))}`,
    );
  }
  console.log(`refresh, unchanged data                ${fmt(median(refresh))}    ${fmt(median(refreshBusy))}   (less an idle page over the same span)`);
  const own = median(refreshBusy) - median(bareBusy);
  console.log(`  a bare read of the same answer       ${fmt(median(bareBusy))}   (fetch and arrayBuffer, no cache: the browser receiving the bytes)`);
  console.log(
    `  the page's own part                  ${fmt(own)}   ${((own / median(firstBusy)) * 100).toFixed(1)} % of the first render: the request layer, the cache, the page`,
  );
  console.log(`refresh / first render (CPU time)      ${(ratio * 100).toFixed(1)} %; lanes re-rendered by ${refreshes} refreshes: ${laneRenders}`);
  const notes = [];
  if (worst >= 16) notes.push(`a keystroke took ${worst.toFixed(1)} ms to paint`);
  if (laneRenders > 0) notes.push("the refresh re-rendered lanes");
  if (ratio > 0.05) notes.push("the refresh cost more than 5 % of the first render");
  console.log(
    notes.length
      ? "targets: missed (" + notes.join("; ") + ")"
      : "targets: all met (keystroke < 16 ms, refresh re-renders no lane and costs ≤ 5 % of the first render)",
  );
}
