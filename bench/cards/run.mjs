// Builds the bench page, opens it in headless Chromium and prints the board's first render and
// unchanged refresh (with the cards that re-rendered), and our Markdown renderer against bare
// react-markdown + remark-gfm on the same 20 KB reply, measured in the same run.
import { createReadStream, existsSync, statSync } from "node:fs";
import { createServer } from "node:http";
import { dirname, extname, join, normalize, resolve, sep } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { launchBrowser } from "../../frontend/e2e/browser.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const repo = resolve(here, "../..");
const frontend = join(repo, "frontend");
const outDir = join(repo, "bench/out/cards");
const load = (path) => import(pathToFileURL(join(frontend, "node_modules", path)).href);

const { build } = await load("vite/dist/node/index.js");

// Bare imports of the page resolve as if made from the front end, whose node_modules hold them.
const fromFrontend = {
  name: "resolve-from-frontend",
  async resolveId(source, importer, options) {
    if (!importer || !importer.startsWith(here) || source.startsWith(".") || source.startsWith("/") || source.includes("\0")) return null;
    return this.resolve(source, join(frontend, "index.html"), { ...options, skipSelf: true });
  },
};

await build({
  configFile: false,
  root: join(here, "page"),
  logLevel: "error",
  mode: "production",
  define: { "process.env.NODE_ENV": JSON.stringify("production"), __CLIENT_VERSION__: JSON.stringify("0.0.0-bench") },
  oxc: { jsx: { runtime: "automatic", development: false } },
  plugins: [fromFrontend],
  build: { outDir, emptyOutDir: true, chunkSizeWarningLimit: 8192 },
});

const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".css": "text/css" };
const server = createServer((req, res) => {
  const path = decodeURIComponent(new URL(req.url ?? "/", "http://x").pathname);
  let file = normalize(join(outDir, path === "/" ? "index.html" : path));
  if (!file.startsWith(outDir + sep) || !existsSync(file) || !statSync(file).isFile()) file = join(outDir, "index.html");
  res.writeHead(200, { "Content-Type": types[extname(file)] ?? "application/octet-stream" });
  createReadStream(file).pipe(res);
});
await new Promise((ok) => server.listen(0, "127.0.0.1", ok));
const url = `http://127.0.0.1:${server.address().port}/`;

const browser = await launchBrowser();
try {
  const page = await browser.newPage({ viewport: { width: 1280, height: 900 } });
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  await page.goto(url);
  await page.waitForFunction(() => typeof window.runBench === "function");
  const rounds = Number(process.env.BENCH_ROUNDS ?? 5);
  const { board, markdown } = await page.evaluate((r) => window.runBench(r), rounds);
  if (errors.length) throw new Error("page errors: " + errors.join("; "));

  const fmt = (n) => n.toFixed(n < 1 ? 3 : n < 10 ? 2 : 1).padStart(8);
  const share = board.refresh / board.first;
  const ratio = markdown.ours / markdown.bare;
  const notes = [];
  console.log(`cards bench: medians of ${rounds} rounds in Chromium (ms)`);
  console.log("board: 50 chart cards × 2,000 points + a table card of 10,000 rows");
  console.log(`  first render                      ${fmt(board.first)}   cards rendered: ${board.firstRendered}`);
  console.log(`  refresh, unchanged data           ${fmt(board.refresh)}   cards re-rendered: ${board.refreshRendered.join(", ")}   ${(share * 100).toFixed(2)}% of the first render`);
  console.log(`  (before it, the query cache's structural sharing of the decoded ${(board.answerBytes / 1e6).toFixed(1)} MB answer: ${fmt(board.sharing).trim()} ms, not card work)`);
  console.log(`  refresh, one card's data changed             cards re-rendered: ${board.changedRendered.join(", ")} (the counter sees it)`);
  if (board.refreshRendered.some((n) => n !== 0)) notes.push("an unchanged refresh re-rendered cards");
  if (share > 0.05) notes.push("unchanged refresh above 5% of the first render");
  if (board.changedRendered.some((n) => n !== 1)) notes.push("render counter did not see the one changed card");
  console.log(`markdown: a ${(markdown.bytes / 1000).toFixed(1)} KB reply`);
  console.log(`  ours ${fmt(markdown.ours)}   bare react-markdown + remark-gfm ${fmt(markdown.bare)}   ours/bare ${ratio.toFixed(2)}×`);
  if (ratio > 1.2) notes.push("Markdown beyond 1.2× bare react-markdown");
  console.log(notes.length ? "targets: some missed: " + notes.join("; ") : "targets: all met (no card re-rendered, refresh ≤ 5% of first render, Markdown ≤ 1.2× bare)");
} finally {
  await browser.close();
  server.close();
}
