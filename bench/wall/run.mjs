// Builds the wall bench page, opens it in headless Chromium and prints the wall map (merge, wall
// layout, first draw) against elkjs's layered layout drawn by React Flow, measured in the same run,
// and what a hover costs and whether it lays anything out again.
import { dirname } from "node:path";
import { fileURLToPath } from "node:url";
import { buildPage, withBenchPage } from "../lib/page-bench.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const outDir = await buildPage(here, "wall");
const rounds = Number(process.env.BENCH_ROUNDS ?? 5);
const fmt = (n) => n.toFixed(n < 1 ? 3 : n < 10 ? 2 : 1).padStart(8);

await withBenchPage(
  outDir,
  async (page) => {
    const graph = await page.evaluate(() => window.benchGraph);
    const first = await page.evaluate((r) => window.runBench(r), rounds);
    const hover = await page.evaluate(() => window.hoverBench(60));
    const notes = [];
    console.log(`wall bench: ${graph.projects} projects, ${graph.cards} cards, ${graph.links} links; medians of ${rounds} rounds in Chromium (ms)`);
    console.log("measure                          ours  elkjs+ReactFlow   ratio");
    const speedup = first.elkFlow / first.ours;
    console.log(`merge + layout + first draw  ${fmt(first.ours)}         ${fmt(first.elkFlow)}  ${(speedup.toFixed(1) + "×").padStart(6)}`);
    console.log(`hover until highlighted      ${fmt(hover.perHover)}    (layouts during 60 hovers: ${hover.relaid})`);
    if (speedup < 3) notes.push("first draw below 3× elkjs + React Flow");
    if (hover.relaid !== 0) notes.push(`hovering laid the map out ${hover.relaid} times`);
    console.log(notes.length ? "targets: missed: " + notes.join("; ") : "targets: all met (≥3× elkjs + React Flow, a hover lays out nothing)");
  },
  { page: { viewport: { width: 1400, height: 1000 } } },
);
