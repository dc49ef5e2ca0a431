// Builds the bench page, opens it in headless Chromium and prints medians and ratios of our
// chart against Recharts and uPlot drawing the same data in the same run.
import { dirname } from "node:path";
import { fileURLToPath } from "node:url";
import { buildPage, withBenchPage } from "../lib/page-bench.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const outDir = await buildPage(here, "chart");
const rounds = Number(process.env.BENCH_ROUNDS ?? 5);
const results = await withBenchPage(outDir, (page) => page.evaluate((r) => window.runBench(r), rounds));

const by = (c, m, who) => results.find((r) => r.case === c && r.measure === m && r.contender === who).ms;
const cases = [...new Set(results.map((r) => r.case))];
const fmt = (n) => n.toFixed(n < 1 ? 3 : n < 10 ? 2 : 1).padStart(8);
console.log(
  `chart bench: medians of ${rounds} rounds in Chromium (ms; hover is per mouse move, timed over batches of 100 moves, less the harness's own cost per move; uPlot sits in a React root like every chart of the client)`,
);
console.log("case                                 measure      ours  recharts     uplot   recharts/ours  ours/uplot");
let failed = false;
for (const c of cases) {
  // The harness (a task turn and a layout per move, with no move) costs every contender alike.
  const harness = by(c, "hover", "harness");
  for (const m of ["mount", "update", "hover"]) {
    const less = m === "hover" ? harness : 0;
    const o = by(c, m, "ours") - less;
    const rc = by(c, m, "recharts") - less;
    const up = by(c, m, "uplot") - less;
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
  }
  const bare = by(c, "hover", "uplot-bare") - harness;
  const ours = by(c, "hover", "ours") - harness;
  console.log(`${"".padEnd(36)} harness ${fmt(harness)}  per move, taken off the hover figures`);
  console.log(`${"".padEnd(36)} hover ${fmt(bare)} uPlot outside a React root; ours/that ${(ours / bare).toFixed(2)}×`);
}
console.log(failed ? "targets: some missed (see notes)" : "targets: all met (≥5× Recharts, ≤1.5× uPlot; hover < 2 ms and ≤1.0× uPlot)");
