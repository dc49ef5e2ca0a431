// Builds the bench page, opens it in headless Chromium and prints the medians of a large cockpit:
// first render, hover to paint, range switch, and a refresh with unchanged data against the
// first render measured in the same run.
import { createReadStream, existsSync, statSync } from "node:fs";
import { createServer } from "node:http";
import { dirname, extname, join, normalize, resolve, sep } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { launchBrowser } from "../../frontend/e2e/browser.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const repo = resolve(here, "../..");
const frontend = join(repo, "frontend");
const outDir = join(repo, "bench/out/overview");
const { build } = await import(pathToFileURL(join(frontend, "node_modules/vite/dist/node/index.js")).href);

// Bare imports of the page (and of the front-end files it pulls in) resolve from the front end.
const fromFrontend = {
  name: "resolve-from-frontend",
  async resolveId(source, importer, options) {
    if (!importer || source.startsWith(".") || source.startsWith("/") || source.includes("\0")) return null;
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
  build: { outDir, emptyOutDir: true, chunkSizeWarningLimit: 16384, assetsInlineLimit: 0 },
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

const browser = await launchBrowser();
try {
  const page = await browser.newPage({ viewport: { width: 1360, height: 900 } });
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  await page.waitForFunction(() => typeof window.runBench === "function");
  const rounds = Number(process.env.BENCH_ROUNDS ?? 5);
  const r = await page.evaluate((n) => window.runBench(n), rounds);
  if (errors.length) throw new Error("page errors: " + errors.join("; "));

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
} finally {
  await browser.close();
  server.close();
}
