// Builds the bench page, opens it in headless Chromium and prints medians of our host history
// charts and of Recharts drawing the same week of readings, with the ratios between them.
import { dirname } from "node:path";
import { fileURLToPath } from "node:url";
import { buildPage, withBenchPage } from "../lib/page-bench.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const outDir = await buildPage(here, "host-charts");
const rounds = Number(process.env.BENCH_ROUNDS ?? 5);
const { points, idle, results } = await withBenchPage(outDir, (page) => page.evaluate((r) => window.runBench(r), rounds));

const by = (m, who) => results.find((r) => r.measure === m && r.contender === who).ms;
const fmt = (n) => n.toFixed(n < 1 ? 3 : n < 10 ? 2 : 1).padStart(9);
console.log(`host charts bench: 4 readings × ${points.toLocaleString("en")} points (7 days at 60 s), medians of ${rounds} rounds in Chromium`);
console.log("measure                 ours (ms)  recharts (ms)  recharts/ours");
let failed = false;
for (const [m, label] of [
  ["mount", "mount 4 charts"],
  ["hover", "hover, median move"],
  ["hover-mean", "hover, mean move"],
]) {
  const o = by(m, "ours");
  const rc = by(m, "recharts");
  const notes = [];
  if (rc / o < 5) notes.push("below 5× Recharts");
  if (m !== "mount" && o >= 4) notes.push("hover ≥ 4 ms");
  if (notes.length) failed = true;
  console.log(`${label.padEnd(22)} ${fmt(o)}  ${fmt(rc).padStart(13)}  ${((rc / o).toFixed(1) + "×").padStart(13)}  ${notes.join(", ")}`);
}
console.log(`(a move over an empty box costs ${idle.toFixed(3)} ms of the figures above: events, a task turn and a layout)`);
console.log(failed ? "targets: some missed (see notes)" : "targets: all met (≥5× Recharts to mount and to hover, hover < 4 ms)");
