// Builds the bench page, opens it in headless Chromium and prints how the memory's source
// comments are stripped as the runbook grows from 30 KB to 300 KB (time per KB), and the memory
// panel's first render of the 300 KB runbook against bare react-markdown + remark-gfm on the
// already stripped text, measured in the same run.
import { dirname } from "node:path";
import { fileURLToPath } from "node:url";
import { buildPage, withBenchPage } from "../lib/page-bench.mjs";

// The request layer reads the client version, which the app's build defines.
const outDir = await buildPage(dirname(fileURLToPath(import.meta.url)), "runbook", { define: { __CLIENT_VERSION__: JSON.stringify("0.0.0-bench") } });
const rounds = Number(process.env.BENCH_ROUNDS ?? 7);
const { strip, unclosed, render } = await withBenchPage(outDir, (page) => page.evaluate((r) => window.runBench(r), rounds), {
  page: { viewport: { width: 1000, height: 900 } },
});

const fmt = (n, width = 8) => n.toFixed(n < 1 ? 3 : n < 10 ? 2 : 1).padStart(width);
const notes = [];
console.log(`runbook bench: medians of ${rounds} rounds in Chromium`);
console.log("stripping the source comments (µs per KB)");
const base = strip[0].usPerKb;
for (const s of strip) {
  console.log(`  ${fmt(s.kb, 6)} KB, ${String(s.comments).padStart(4)} comments   ${fmt(s.usPerKb)} µs/KB   ${(s.usPerKb / base).toFixed(2)}× the 30 KB rate`);
}
const growth = strip[strip.length - 1].usPerKb / base;
if (growth > 1.5) notes.push(`time per KB grows ${growth.toFixed(2)}× from 30 KB to 300 KB`);
const [small, large] = unclosed;
console.log(
  `  unclosed openers only: ${fmt(small.kb, 6)} KB ${fmt(small.usPerKb)} µs/KB, ${fmt(large.kb, 6)} KB ${fmt(large.usPerKb)} µs/KB   ${(large.usPerKb / small.usPerKb).toFixed(2)}×`,
);
if (large.usPerKb / small.usPerKb > 1.5) notes.push("unclosed openers strip in more than linear time");
console.log(`first render of the ${render.kb.toFixed(0)} KB runbook (${render.strippedKb.toFixed(0)} KB once stripped, ms)`);
const ratio = render.ours / render.bare;
console.log(`  memory panel ${fmt(render.ours)}   bare react-markdown + remark-gfm ${fmt(render.bare)}   ours/bare ${ratio.toFixed(2)}×`);
if (ratio > 1.2) notes.push("memory panel beyond 1.2× bare react-markdown");
console.log(
  notes.length ? "targets: some missed: " + notes.join("; ") : "targets: all met (time per KB flat within 1.5× from 30 KB to 300 KB, first render ≤ 1.2× bare)",
);
