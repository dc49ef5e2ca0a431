// Builds the bench page, opens it in headless Chromium and prints medians and ratios of our
// chart against Recharts and uPlot drawing the same data in the same run.
import { createReadStream, existsSync, statSync } from "node:fs";
import { createServer } from "node:http";
import { dirname, extname, join, normalize, resolve, sep } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { launchBrowser } from "../../frontend/e2e/browser.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const repo = resolve(here, "../..");
const frontend = join(repo, "frontend");
const outDir = join(repo, "bench/out/chart");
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

  const by = (c, m, who) => results.find((r) => r.case === c && r.measure === m && r.contender === who).ms;
  const cases = [...new Set(results.map((r) => r.case))];
  const fmt = (n) => n.toFixed(n < 1 ? 3 : n < 10 ? 2 : 1).padStart(8);
  console.log(`chart bench: medians of ${rounds} rounds in Chromium (ms; hover is per mouse move)`);
  console.log("case                                 measure      ours  recharts     uplot   recharts/ours  ours/uplot");
  let failed = false;
  for (const c of cases) {
    for (const m of ["mount", "update", "hover"]) {
      const o = by(c, m, "ours");
      const rc = by(c, m, "recharts");
      const up = by(c, m, "uplot");
      const fast = rc / o;
      const near = o / up;
      const notes = [];
      if (m !== "hover" && fast < 5) notes.push("below 5× Recharts");
      if (m !== "hover" && near > 1.5) notes.push("beyond 1.5× uPlot");
      if (m === "hover" && o >= 2) notes.push("hover ≥ 2 ms");
      if (notes.length) failed = true;
      console.log(
        `${c.padEnd(36)} ${m.padEnd(7)} ${fmt(o)}  ${fmt(rc)}  ${fmt(up)}  ${(fast.toFixed(1) + "×").padStart(14)}  ${(near.toFixed(2) + "×").padStart(10)}  ${notes.join(", ")}`,
      );
    }
  }
  console.log(failed ? "targets: some missed (see notes)" : "targets: all met (≥5× Recharts, ≤1.5× uPlot, hover < 2 ms)");
} finally {
  await browser.close();
  server.close();
}
