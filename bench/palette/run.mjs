// Builds the bench page, opens it in headless Chromium and prints the palette's keystroke times
// against a plain filter that renders every match, typed by turns on the same page.
import { dirname } from "node:path";
import { fileURLToPath } from "node:url";
import { buildPage, withBenchPage } from "../lib/page-bench.mjs";

const outDir = await buildPage(dirname(fileURLToPath(import.meta.url)), "palette");
const rounds = Number(process.env.BENCH_ROUNDS ?? 3);
const result = await withBenchPage(outDir, (page) => page.evaluate((n) => window.runBench(n), rounds), {
  page: { viewport: { width: 1360, height: 900 }, reducedMotion: "reduce" },
});

const sorted = (xs) => [...xs].sort((a, b) => a - b);
const pct = (xs, p) => sorted(xs)[Math.min(xs.length - 1, Math.floor((xs.length * p) / 100))];
const fmt = (n) => n.toFixed(n < 10 ? 2 : 1).padStart(8);
const split = Object.fromEntries(["ours", "plain", "floor"].map((k) => [k, result[k]]));
for (const k of ["ours", "plain", "floor"]) result[k] = split[k].times;
console.log(`palette bench in Chromium (ms): ${result.entries} entries, ${result.ours.length} keystrokes each`);
console.log(`${"".padEnd(34)} ${"median".padStart(8)} ${"p95".padStart(8)} ${"worst".padStart(8)}`);
for (const [label, xs] of [
  ["palette (ranked, 50 shown)", result.ours],
  ["plain filter, every match shown", result.plain],
  ["floor: a bare field, same keys", result.floor],
]) {
  console.log(`  ${label.padEnd(32)} ${fmt(pct(xs, 50))} ${fmt(pct(xs, 95))} ${fmt(Math.max(...xs))}`);
}
// The page's own part of a keystroke: above the floor of the same keys into a bare field.
const own = (xs, p) => Math.max(0.05, pct(xs, p) - pct(result.floor, p));
const ratio = own(result.plain, 50) / own(result.ours, 50);
const ratio95 = pct(result.plain, 95) / pct(result.ours, 95);
console.log(
  `  plain/palette: the page's own part at the median ${ratio.toFixed(2)}× (${own(result.ours, 50).toFixed(2)} vs ${own(result.plain, 50).toFixed(2)} ms above the floor); p95 ${ratio95.toFixed(2)}×; worst ${(Math.max(...result.plain) / Math.max(...result.ours)).toFixed(2)}×`,
);
// Where the median keystroke goes: its event (script: the field, ranking, React) and the frame after it (style, layout, paint).
const part = (k) => {
  const event = pct(split[k].events, 50);
  return `${event.toFixed(2)} in the key's event, ${pct(
    split[k].times.map((t, i) => t - split[k].events[i]),
    50,
  ).toFixed(2)} in the frame`;
};
console.log(`  median split: palette ${part("ours")}; plain ${part("plain")}; floor ${part("floor")}`);
console.log(`  requests while typing: ${result.requests}`);
const notes = [];
if (pct(result.ours, 50) >= 8) notes.push("median keystroke 8 ms or more");
if (Math.max(...result.ours) >= 16) notes.push("a keystroke took 16 ms or more");
if (ratio < 3) notes.push("the page's own part less than 3× faster than the plain filter's at the median");
if (result.requests !== 0) notes.push("requests while typing");
console.log(notes.length ? "targets: some missed: " + notes.join("; ") : "targets: all met (median < 8 ms, worst < 16 ms, ≥ 3× the plain filter, no request)");
