// Builds the bench page, opens it in headless Chromium and prints medians of the alert list and
// the task board against plain (unmemoised) lists of the same rows in the same run, with the
// number of rows or cards each change rendered.
import { createReadStream, existsSync, statSync } from "node:fs";
import { createServer } from "node:http";
import { dirname, extname, join, normalize, resolve, sep } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { launchBrowser } from "../../frontend/e2e/browser.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const repo = resolve(here, "../..");
const frontend = join(repo, "frontend");
const outDir = join(repo, "bench/out/alerts-tasks");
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
  define: { "process.env.NODE_ENV": JSON.stringify("production") },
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
  const page = await browser.newPage({ viewport: { width: 1200, height: 900 } });
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  await page.goto(url);
  await page.waitForFunction(() => typeof window.runBench === "function");
  const rounds = Number(process.env.BENCH_ROUNDS ?? 5);
  const results = await page.evaluate((r) => window.runBench(r), rounds);
  if (errors.length) throw new Error("page errors: " + errors.join("; "));

  const find = (c, m, who) => results.find((r) => r.case === c && r.measure === m && r.contender === who);
  const fmt = (n) => n.toFixed(n < 1 ? 3 : n < 10 ? 2 : 1).padStart(8);
  const rows = (r) => (r.rendered === undefined ? "" : String(r.rendered)).padStart(7);
  console.log(`alerts and tasks bench: medians of ${rounds} rounds in Chromium (ms to screen; rendered = rows or cards that ran)`);
  console.log("case                     measure          ours    plain  plain/ours  rendered ours / plain");
  const targets = [];
  for (const [c, m] of [
    ["empty page", "frame"],
    ["empty page", "one text"],
    ["1,000 alerts", "first render"],
    ["1,000 alerts", "one changed"],
    ["500 tasks, 50 running", "first render"],
    ["500 tasks, 50 running", "tick"],
    ["500 tasks, 50 running", "tick render"],
    ["500 tasks, 50 running", "tick dom"],
    ["500 tasks, 50 running", "keystroke"],
  ]) {
    const o = find(c, m, "ours");
    const p = find(c, m, "plain");
    const notes = [];
    if (m === "one changed" && o.rendered !== 1) notes.push("more than the changed row rendered");
    if (m === "tick" && o.ms >= 4) notes.push("tick ≥ 4 ms");
    if (m === "keystroke" && o.ms >= 16) notes.push("keystroke ≥ 16 ms");
    targets.push(...notes);
    console.log(
      `${c.padEnd(24)} ${m.padEnd(12)} ${fmt(o.ms)} ${fmt(p.ms)} ${((p.ms / o.ms).toFixed(2) + "×").padStart(11)}  ${rows(o)} / ${rows(p).trim()}  ${notes.join(", ")}`,
    );
  }
  console.log(targets.length ? "targets: some missed (see notes)" : "targets: all met (one changed alert renders its row alone, tick < 4 ms, keystroke < 16 ms)");
} finally {
  await browser.close();
  server.close();
}
