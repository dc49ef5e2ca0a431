// Builds the bench page, opens it in headless Chromium and prints the cost of a streaming reply
// over a short and a long transcript, measured in the same run, with the ratio between them.
import { createReadStream, existsSync, statSync } from "node:fs";
import { createServer } from "node:http";
import { dirname, extname, join, normalize, resolve, sep } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { launchBrowser } from "../../frontend/e2e/browser.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const repo = resolve(here, "../..");
const frontend = join(repo, "frontend");
const outDir = join(repo, "bench/out/transcript");
const load = (path) => import(pathToFileURL(join(frontend, "node_modules", path)).href);

const { build } = await load("vite/dist/node/index.js");

// Bare imports resolve as if made from the front end, whose node_modules hold them.
const fromFrontend = {
  name: "resolve-from-frontend",
  async resolveId(source, importer, options) {
    if (!importer || source.startsWith(".") || source.startsWith("/") || source.includes("\0")) return null;
    if (!importer.startsWith(here) && !importer.startsWith(frontend)) return null;
    return this.resolve(source, join(frontend, "index.html"), { ...options, skipSelf: true });
  },
};

await build({
  configFile: false,
  root: join(here, "page"),
  logLevel: "error",
  mode: "production",
  define: { "process.env.NODE_ENV": JSON.stringify("production"), __CLIENT_VERSION__: JSON.stringify("bench") },
  oxc: { jsx: { runtime: "automatic", development: false } },
  plugins: [fromFrontend],
  build: { outDir, emptyOutDir: true, chunkSizeWarningLimit: 8192 },
});

const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".css": "text/css", ".woff2": "font/woff2", ".woff": "font/woff" };
const server = createServer((req, res) => {
  const path = decodeURIComponent(new URL(req.url ?? "/", "http://x").pathname);
  let file = normalize(join(outDir, path === "/" ? "index.html" : path));
  if (!file.startsWith(outDir + sep) || !existsSync(file) || !statSync(file).isFile()) file = join(outDir, "index.html");
  res.writeHead(200, { "Content-Type": types[extname(file)] ?? "application/octet-stream" });
  createReadStream(file).pipe(res);
});
await new Promise((ok) => server.listen(0, "127.0.0.1", ok));
const url = `http://127.0.0.1:${server.address().port}/`;

const seconds = Number(process.env.BENCH_SECONDS ?? 30);
const rate = 100;
const browser = await launchBrowser();
const trace = process.env.BENCH_TRACE;
try {
  const page = await browser.newPage({ viewport: { width: 1360, height: 900 }, reducedMotion: process.env.BENCH_REDUCED ? "reduce" : "no-preference" });
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  await page.goto(url);
  await page.waitForFunction(() => typeof window.runBench === "function");
  if (trace) await browser.startTracing(page, { path: trace, categories: ["devtools.timeline", "disabled-by-default-devtools.timeline"] });
  const results = await page.evaluate(([s, r]) => window.runBench(s, r), [seconds, rate]);
  if (trace) await browser.stopTracing();
  if (errors.length) throw new Error("page errors: " + errors.join("; "));

  const fmt = (n) => n.toFixed(n < 1 ? 3 : 2).padStart(8);
  console.log(`transcript bench: a long reply streamed at ${rate} deltas/s for ${seconds} s in Chromium (ms)`);
  console.log("items   deltas  per-delta  (script)  frame p95  (idle p95)  frame max  tasks>50ms   mount");
  for (const r of results) {
    console.log(
      `${String(r.items).padStart(5)}  ${String(r.deltas).padStart(7)}  ${fmt(r.perDelta)}  ${(Math.round(r.renderShare * 100) + " %").padStart(8)}  ${fmt(r.frameP95)}   ${fmt(r.idleP95)}   ${fmt(r.frameMax)}  ${String(r.longTasks.length).padStart(10)}  ${fmt(r.mountMs)}`,
    );
  }
  const [short, long] = results;
  const ratio = long.perDelta / short.perDelta;
  const notes = [];
  if (ratio > 1.3) notes.push(`per-delta cost at 1,000 items is ${ratio.toFixed(2)}× that at 10 (target ≤ 1.3×)`);
  for (const r of results) {
    if (r.frameP95 >= 16) notes.push(`p95 frame ${r.frameP95.toFixed(1)} ms at ${r.items} items (target < 16 ms)`);
    if (r.longTasks.length) notes.push(`${r.longTasks.length} tasks over 50 ms at ${r.items} items (longest ${Math.max(...r.longTasks).toFixed(0)} ms)`);
  }
  console.log(`per-delta 1,000 items / 10 items: ${ratio.toFixed(2)}×`);
  console.log(notes.length ? "targets: some missed\n  " + notes.join("\n  ") : "targets: all met (per-delta ≤ 1.3×, p95 frame < 16 ms, no task over 50 ms)");
} finally {
  await browser.close();
  server.close();
}
