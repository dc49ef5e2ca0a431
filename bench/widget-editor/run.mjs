// Builds the bench page, opens it in headless Chromium and prints the keystroke times of the
// widget editor's code field against a bare textarea of the same 2,000 lines, and the preview of
// the demo's code widget at both widths against the sandbox's own first result, in the same run.
import { dirname } from "node:path";
import { fileURLToPath } from "node:url";
import { sandboxRuntime } from "../../frontend/sandbox/build-plugin.mjs";
import { buildPage, withBenchPage } from "../lib/page-bench.mjs";

const outDir = await buildPage(dirname(fileURLToPath(import.meta.url)), "widget-editor", {
  plugins: [sandboxRuntime()],
  define: { __CLIENT_VERSION__: JSON.stringify("0.0.0-bench") },
});
const keys = Number(process.env.BENCH_KEYS ?? 80);
const rounds = Number(process.env.BENCH_ROUNDS ?? 5);
const { typing, previews } = await withBenchPage(
  outDir,
  async (page) => ({
    typing: await page.evaluate((n) => window.runBench("typing", n), keys),
    previews: await page.evaluate((n) => window.runBench("previews", n), rounds),
  }),
  { page: { viewport: { width: 1360, height: 900 }, reducedMotion: "reduce" } },
);

const sorted = (xs) => [...xs].sort((a, b) => a - b);
const pct = (xs, p) => sorted(xs)[Math.min(xs.length - 1, Math.floor((xs.length * p) / 100))];
const fmt = (n) => n.toFixed(n < 10 ? 2 : 1).padStart(8);
const notes = [];
console.log(`widget editor bench in Chromium (ms)`);
console.log(
  `typing: ${typing.ours.length} keystrokes each, by turns, in the middle of a ${typing.lines}-line component code (a preview of ${typing.frames} frames on screen) and of a plain textarea`,
);
console.log(`${"".padEnd(34)} ${"median".padStart(8)} ${"p95".padStart(8)} ${"worst".padStart(8)}`);
for (const [label, xs] of [
  ["editor code field", typing.ours],
  ["plain textarea, same text", typing.bare],
]) {
  console.log(`  ${label.padEnd(32)} ${fmt(pct(xs, 50))} ${fmt(pct(xs, 95))} ${fmt(Math.max(...xs))}`);
}
const worst = Math.max(...typing.ours);
const ratio = pct(typing.ours, 50) / pct(typing.bare, 50);
console.log(`  editor/plain: median ${ratio.toFixed(2)}×, worst ${(worst / Math.max(...typing.bare)).toFixed(2)}×`);
console.log(`  preview while typing: ${typing.loads} frame reloads, frames kept: ${typing.sameFrames}, label "${typing.stale}"`);
if (worst >= 16) notes.push("a keystroke took 16 ms or more");
if (ratio > 1.5) notes.push("typing beyond 1.5× a plain textarea");
if (typing.loads !== 0 || !typing.sameFrames) notes.push("the preview re-ran while typing");
const previewRatio = previews.ours / previews.alone;
console.log(`preview of the demo's code widget (medians of ${rounds} rounds)`);
console.log(`  desktop and phone, from "预览" to both results ${fmt(previews.ours)}`);
console.log(`  the sandbox alone, first result             ${fmt(previews.alone)}`);
console.log(`  editor/sandbox ${previewRatio.toFixed(2)}×`);
if (previewRatio > 2) notes.push("preview beyond 2× the sandbox's own first result");
console.log(
  notes.length
    ? "targets: some missed: " + notes.join("; ")
    : "targets: all met (worst keystroke < 16 ms, ≤ 1.5× plain, no re-run while typing, preview ≤ 2× the sandbox)",
);
