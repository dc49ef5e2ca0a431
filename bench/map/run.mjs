// Builds the bench page, opens it in headless Chromium and prints our map against dagre laying
// out the same graph and React Flow drawing it, measured in the same run.
import { dirname } from "node:path";
import { fileURLToPath } from "node:url";
import { buildPage, withBenchPage } from "../lib/page-bench.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const outDir = await buildPage(here, "map");
const rounds = Number(process.env.BENCH_ROUNDS ?? 7);
const FRAMES = 120;
const fmt = (n) => n.toFixed(n < 1 ? 3 : n < 10 ? 2 : 1).padStart(8);

await withBenchPage(outDir, async (page) => {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Performance.enable");
  const scriptSeconds = async () => (await cdp.send("Performance.getMetrics")).metrics.find((m) => m.name === "ScriptDuration").value;

  /** Script time per frame of a 120-frame drag by real mouse input, less the frame wait's own script. */
  async function panScript(name) {
    const start = await page.evaluate((n) => window.mountFor(n), name);
    const idle = await scriptSeconds();
    for (let i = 0; i < FRAMES; i++) await page.evaluate(() => window.nextFrame());
    const base = (await scriptSeconds()) - idle;
    const was = await page.evaluate(() => window.viewTransform());
    await page.mouse.move(start.x, start.y);
    await page.mouse.down();
    const before = await scriptSeconds();
    for (let i = 1; i <= FRAMES; i++) {
      await page.mouse.move(start.x + i * 2, start.y + i);
      await page.evaluate(() => window.nextFrame());
    }
    const spent = (await scriptSeconds()) - before - base;
    await page.mouse.up();
    const now = await page.evaluate(() => window.viewTransform());
    if (now === was) throw new Error(`${name}: the drag did not pan (${now})`);
    return (spent * 1000) / FRAMES;
  }

  const graph = await page.evaluate(() => window.benchGraph);
  const first = await page.evaluate((r) => window.runBench(r), rounds);
  const pans = { ours: [], dagreFlow: [] };
  for (let r = 0; r < 3; r++) for (const name of Object.keys(pans)) pans[name].push(await panScript(name));
  const median = (v) => [...v].sort((a, b) => a - b)[v.length >> 1];
  const pan = Object.fromEntries(Object.entries(pans).map(([k, v]) => [k, median(v)]));
  const curve = await page.evaluate((r) => window.layoutCurve([100, 250, 500, 1000], r), rounds);

  const notes = [];
  console.log(`map bench: ${graph.resources} resources, ${graph.links} links; medians of ${rounds} rounds in Chromium (ms)`);
  console.log("measure                          ours  dagre+ReactFlow   ratio");
  const speedup = first.dagreFlow / first.ours;
  console.log(`layout + first draw          ${fmt(first.ours)}         ${fmt(first.dagreFlow)}  ${(speedup.toFixed(1) + "×").padStart(6)}`);
  console.log(`pan, script per frame        ${fmt(pan.ours)}         ${fmt(pan.dagreFlow)}  ${((pan.dagreFlow / pan.ours).toFixed(1) + "×").padStart(6)}`);
  if (speedup < 3) notes.push("layout + first draw below 3× dagre + React Flow");
  if (pan.ours > 2) notes.push("panning above 2 ms of script per frame");

  console.log("\nlayout alone (graph + layered layout) against dagre.layout, and growth against n·log n (n = 100 is 1.00)");
  console.log("     n      ours     dagre   ours/(n·log n)");
  const nlogn = (n) => n * Math.log(n);
  const unit = curve[0].ours / nlogn(curve[0].n);
  for (const c of curve) {
    console.log(
      `${String(c.n).padStart(6)}  ${fmt(c.ours)}  ${c.dagre === null ? "       —" : fmt(c.dagre)}   ${(c.ours / nlogn(c.n) / unit).toFixed(2).padStart(14)}`,
    );
  }
  // Small sizes carry fixed costs; the growth is judged from 250 to 1,000.
  const at = (n) => curve.find((c) => c.n === n).ours / nlogn(n);
  const growth = at(1000) / at(250);
  if (growth > 1.5) notes.push(`layout grows faster than n·log n (${growth.toFixed(2)}× from 250 to 1,000)`);
  console.log(notes.length ? "targets: missed: " + notes.join("; ") : "targets: all met (≥3× dagre + React Flow, pan ≤ 2 ms per frame, layout ~n·log n)");
});
