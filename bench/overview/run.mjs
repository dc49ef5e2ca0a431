// Builds the bench page, opens it in headless Chromium and prints the medians of a large cockpit:
// first render, hover to paint, range switch, and a refresh with unchanged data against the
// first render measured in the same run.
import { dirname } from "node:path";
import { fileURLToPath } from "node:url";
import { buildPage, withBenchPage } from "../lib/page-bench.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const outDir = await buildPage(here, "overview");
const rounds = Number(process.env.BENCH_ROUNDS ?? 5);
const r = await withBenchPage(outDir, (page) => page.evaluate((n) => window.runBench(n), rounds));

const ms = (n) => n.toFixed(n < 10 ? 2 : 1).padStart(9) + " ms";
const share = r.refresh / r.first;
console.log(`overview bench: 300 projects, usage board of 300 groups × 1,200 points; medians of ${rounds} rounds in Chromium`);
console.log(`first render           ${ms(r.first)}`);
console.log(`hover to paint         ${ms(r.hover)}   (slowest ${r.hoverMax.toFixed(2)} ms)`);
console.log(`range switch           ${ms(r.range)}`);
console.log(`refresh, unchanged     ${ms(r.refresh)}   ${(share * 100).toFixed(2)} % of the first render; ${r.refreshCommits} page commits`);
console.log(`  of which JSON.parse   ${ms(r.parse)}   (the answer is ${r.megabytes.toFixed(1)} MB of JSON; the rest is the cache comparing it with the data it holds)`);
const notes = [];
if (r.hover >= 16) notes.push("hover ≥ 16 ms");
if (share > 0.05) notes.push("refresh above 5 % of the first render");
if (r.refreshCommits > 0) notes.push("an unchanged refresh re-rendered the page");
console.log(notes.length ? `targets: missed (${notes.join(", ")})` : "targets: all met (hover < 16 ms; unchanged refresh ≤ 5 % of the first render, nothing re-rendered)");
