// Builds the bench page, opens it in headless Chromium and prints medians and ratios of our
// chart against Recharts and uPlot drawing the same data in the same run.
import { dirname } from "node:path";
import { fileURLToPath } from "node:url";
import { buildPage, withBenchPage } from "../lib/page-bench.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const outDir = await buildPage(here, "chart");
const rounds = Number(process.env.BENCH_ROUNDS ?? 5);
const SWEEPS = 10;
const MOVES = 100;
const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];

const { results, hover } = await withBenchPage(outDir, async (page) => {
  const results = await page.evaluate((r) => window.runBench(r), rounds);
  // Hover: sweeps of 100 mouse moves, each sweep timed by the main thread's CPU time around it
  // (and by the wall clock in the page); per move, the median of each round's median.
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Performance.enable", { timeDomain: "threadTicks" });
  const cpu = async () => (await cdp.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration").value * 1000;
  const names = await page.evaluate(() => window.hoverStep("cases"));
  const who = ["ours", "recharts", "uplot", "uplot-bare", "harness"];
  const samples = new Map();
  const add = (key, v) => samples.set(key, [...(samples.get(key) ?? []), v]);
  for (let r = 0; r < rounds; r++) {
    for (let c = 0; c < names.length; c++) {
      for (const name of who) {
        await page.evaluate(([c, name]) => window.hoverStep("mount", c, name), [c, name]);
        const busy = [];
        const wall = [];
        for (let s = 0; s < SWEEPS; s++) {
          const before = await cpu();
          wall.push(await page.evaluate((name) => window.hoverStep("sweep", name), name));
          busy.push(((await cpu()) - before) / MOVES);
        }
        await page.evaluate(() => window.hoverStep("unmount"));
        add(`${names[c]}|${name}|cpu`, median(busy));
        add(`${names[c]}|${name}|wall`, median(wall));
      }
    }
  }
  const hover = (c, name, clock) => median(samples.get(`${c}|${name}|${clock}`));
  return { results, hover };
});

const by = (c, m, who) => results.find((r) => r.case === c && r.measure === m && r.contender === who).ms;
const cases = [...new Set(results.map((r) => r.case))];
const fmt = (n) => n.toFixed(n < 1 ? 3 : n < 10 ? 2 : 1).padStart(8);
console.log(`chart bench: medians of ${rounds} rounds in Chromium (ms; uPlot sits in a React root like every chart of the client)`);
console.log(
  `hover is per mouse move: main-thread CPU time over sweeps of ${MOVES} moves, ${SWEEPS} sweeps a round, less the harness's own cost per move (the same loop without moves)`,
);
console.log("case                                 measure      ours  recharts     uplot   recharts/ours  ours/uplot");
let failed = false;
const row = (c, m, o, rc, up) => {
  const fast = rc / o;
  const near = o / up;
  const notes = [];
  if (m !== "hover" && fast < 5) notes.push("below 5× Recharts");
  if (m !== "hover" && near > 1.5) notes.push("beyond 1.5× uPlot");
  if (m === "hover" && o >= 2) notes.push("hover ≥ 2 ms");
  if (m === "hover" && near > 1) notes.push("hover beyond 1.0× uPlot");
  if (notes.length) failed = true;
  console.log(
    `${c.padEnd(36)} ${m.padEnd(7)} ${fmt(o)}  ${fmt(rc)}  ${fmt(up)}  ${(fast.toFixed(1) + "×").padStart(14)}  ${(near.toFixed(2) + "×").padStart(10)}  ${notes.join(", ")}`,
  );
};
for (const c of cases) {
  for (const m of ["mount", "update"]) row(c, m, by(c, m, "ours"), by(c, m, "recharts"), by(c, m, "uplot"));
  const net = (name, clock) => hover(c, name, clock) - hover(c, "harness", clock);
  row(c, "hover", net("ours", "cpu"), net("recharts", "cpu"), net("uplot", "cpu"));
  const pad = "".padEnd(36);
  console.log(`${pad} harness ${fmt(hover(c, "harness", "cpu"))}  per move, taken off the hover figures`);
  console.log(
    `${pad} hover   ${fmt(net("uplot-bare", "cpu"))}  uPlot outside a React root; ours/that ${(net("ours", "cpu") / net("uplot-bare", "cpu")).toFixed(2)}×`,
  );
  console.log(
    `${pad} hover, wall clock: ours ${net("ours", "wall").toFixed(3)}, uPlot ${net("uplot", "wall").toFixed(3)} (${(net("ours", "wall") / net("uplot", "wall")).toFixed(2)}×), outside a root ${net("uplot-bare", "wall").toFixed(3)}`,
  );
}
console.log(failed ? "targets: some missed (see notes)" : "targets: all met (≥5× Recharts, ≤1.5× uPlot; hover < 2 ms and ≤1.0× uPlot)");
