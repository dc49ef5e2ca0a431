// Builds the bench page, opens it in headless Chromium and prints the public board's first render
// of a large board and its 30 s refresh (cards drawn again, card frames loaded), measured in the
// same run: the refresh is given as a share of the first render.
import { dirname } from "node:path";
import { fileURLToPath } from "node:url";
import { sandboxRuntime } from "../../frontend/sandbox/build-plugin.mjs";
import { buildPage, withBenchPage } from "../lib/page-bench.mjs";
import { makeAnswer } from "./status-data.mjs";

const outDir = await buildPage(dirname(fileURLToPath(import.meta.url)), "status-page", {
  plugins: [sandboxRuntime()],
  define: { __CLIENT_VERSION__: JSON.stringify("0.0.0-bench") },
});
const rounds = Number(process.env.BENCH_ROUNDS ?? 5);
let at = 0;
let boardCode = false;
const routes = {
  "/api/public/status": (req, res) => {
    req.resume();
    req.on("end", () =>
      res.writeHead(200, { "Content-Type": "application/json", "Cache-Control": "no-store" }).end(JSON.stringify(makeAnswer(at, 1, boardCode))),
    );
  },
};
const result = await withBenchPage(
  outDir,
  async (page) => {
    await page.exposeFunction("benchSetAt", (t) => {
      at = t;
    });
    const sections = await page.evaluate((r) => window.runBench(r, "benchSetAt"), rounds);
    boardCode = true;
    const board = await page.evaluate((r) => window.runBoardCode(r, "benchSetAt"), rounds);
    return { ...sections, board };
  },
  { routes, page: { viewport: { width: 1280, height: 4000 } } },
);

const fmt = (n) => n.toFixed(n < 1 ? 3 : n < 10 ? 2 : 1).padStart(8);
const bytes = JSON.stringify(makeAnswer(1_773_122_400)).length;
const share = result.refresh / result.first;
const notes = [];
console.log(`status page bench: medians of ${rounds} rounds in Chromium (ms)`);
console.log(`board: 50 services (4,500 day cells), 20 servers, 10 trend cards × 1,440 points, 5 card-code frames; answer ${(bytes / 1e6).toFixed(2)} MB`);
console.log(`  first render (read, sections, charts)  ${fmt(result.first)}   cards rendered: ${result.firstCards}`);
console.log(`  refresh, same answer                   ${fmt(result.same)}   cards re-rendered: ${result.sameCards.join(", ")}`);
console.log(
  `  refresh 30 s later                     ${fmt(result.refresh)}   cards re-rendered: ${result.refreshCards.join(", ")}   ${(share * 100).toFixed(1)}% of the first render`,
);
console.log(`  card-code frames loaded over first render and both refreshes: ${result.frameLoads.join(", ")} (5 = each once)`);
console.log("board code: the same board drawn by whole-page code in board mode");
console.log(`  first render until the code reported  ${fmt(result.board.first)}`);
console.log(`  refresh 30 s later (through the port)  ${fmt(result.board.refresh)}`);
console.log(`  board frames loaded over the first render and 3 refreshes: ${result.board.loads.join(", ")} (1 = once)`);
if (result.board.loads.some((n) => n !== 1)) notes.push("the board frame reloaded on a refresh");
if (result.sameCards.some((n) => n !== 0)) notes.push("an unchanged answer re-rendered cards");
if (result.refreshCards.some((n) => n > 10)) notes.push("the 30 s refresh re-rendered more than the 10 trend cards whose window moved");
if (result.frameLoads.some((n) => n !== 5)) notes.push("a card frame reloaded on a refresh");
if (share > 0.5) notes.push("the 30 s refresh above half of the first render");
console.log(
  notes.length
    ? "targets: some missed: " + notes.join("; ")
    : "targets: all met (no card redrawn for an unchanged answer, only the moved trend windows redrawn, frames loaded once, refresh ≤ 50% of first render)",
);
