// Builds the bench page, opens it in headless Chromium and prints the board's first render and
// unchanged refresh (with the cards that re-rendered), and our Markdown renderer against bare
// react-markdown + remark-gfm on the same 20 KB reply, measured in the same run.
import { dirname } from "node:path";
import { fileURLToPath } from "node:url";
import { sandboxRuntime } from "../../frontend/sandbox/build-plugin.mjs";
import { buildPage, withBenchPage } from "../lib/page-bench.mjs";

// The request layer reads the client version, which the app's build defines.
const outDir = await buildPage(dirname(fileURLToPath(import.meta.url)), "cards", {
  plugins: [sandboxRuntime()],
  define: { __CLIENT_VERSION__: JSON.stringify("0.0.0-bench") },
});
const rounds = Number(process.env.BENCH_ROUNDS ?? 5);
const viewport = { width: 1280, height: 900 };
const { board, markdown, size } = await withBenchPage(
  outDir,
  async (page) => ({ ...(await page.evaluate((r) => window.runBench(r), rounds)), size: await page.evaluate(() => [innerWidth, innerHeight]) }),
  { page: { viewport } },
);

const fmt = (n) => n.toFixed(n < 1 ? 3 : n < 10 ? 2 : 1).padStart(8);
const share = board.refresh / board.first;
const ratio = markdown.ours / markdown.bare;
const notes = [];
console.log(`cards bench: medians of ${rounds} rounds in Chromium, page ${size[0]} × ${size[1]} (ms)`);
if (size[0] !== viewport.width || size[1] !== viewport.height) notes.push(`the page was ${size.join(" × ")}, not ${viewport.width} × ${viewport.height}`);
console.log("board: 50 chart cards × 2,000 points + a table card of 10,000 rows");
console.log(`  first render                      ${fmt(board.first)}   cards rendered: ${board.firstRendered}`);
console.log(
  `  refresh, unchanged data           ${fmt(board.refresh)}   cards re-rendered: ${board.refreshRendered.join(", ")}   ${(share * 100).toFixed(2)}% of the first render`,
);
console.log(
  `  (before it, the query cache's structural sharing of the decoded ${(board.answerBytes / 1e6).toFixed(1)} MB answer: ${fmt(board.sharing).trim()} ms, not card work)`,
);
console.log(`  refresh, one card's data changed             cards re-rendered: ${board.changedRendered.join(", ")} (the counter sees it)`);
if (board.refreshRendered.some((n) => n !== 0)) notes.push("an unchanged refresh re-rendered cards");
if (share > 0.05) notes.push("unchanged refresh above 5% of the first render");
if (board.changedRendered.some((n) => n !== 1)) notes.push("render counter did not see the one changed card");
console.log(`markdown: a ${(markdown.bytes / 1000).toFixed(1)} KB reply`);
console.log(`  ours ${fmt(markdown.ours)}   bare react-markdown + remark-gfm ${fmt(markdown.bare)}   ours/bare ${ratio.toFixed(2)}×`);
if (ratio > 1.2) notes.push("Markdown beyond 1.2× bare react-markdown");
console.log(
  notes.length ? "targets: some missed: " + notes.join("; ") : "targets: all met (no card re-rendered, refresh ≤ 5% of first render, Markdown ≤ 1.2× bare)",
);
