// Builds frontend/demo/index.ts as one module, then loads it in fresh Chromium pages and times the
// import (fetch from loopback, parse, and generation of every sample series at module load).
// Peers in the same run: importing an inert module of the same size, and JSON.parse of the data the
// module generates (the cost a precomputed data file would have instead of generating it).
import { existsSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { createServer } from "node:http";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { launchBrowser } from "../../frontend/e2e/browser.mjs";

const root = resolve(fileURLToPath(new URL("../..", import.meta.url)));
const frontend = join(root, "frontend");
const require = createRequire(join(frontend, "package.json"));
const { build } = await import(pathToFileURL(require.resolve("vite")).href);

const runs = Number(process.env.RUNS ?? 15);
const out = mkdtempSync(join(tmpdir(), "demo-load-"));

/** Builds one module of the front end, minified, as a single ES file `fileName` in `outDir`. */
const buildModule = (entry, outDir, fileName) =>
  build({
    root: frontend,
    configFile: false,
    logLevel: "warn",
    oxc: { jsx: { runtime: "automatic" } },
    build: {
      outDir,
      emptyOutDir: true,
      minify: true,
      lib: { entry: join(frontend, entry), formats: ["es"], fileName: () => fileName },
    },
  });

await buildModule("demo/index.ts", out, "demo.js");
// A second build exposes the backend factory, so the page can serialise every generated series for
// the JSON peer after the timed import (kept apart so the timed module is exactly the shipped one).
await buildModule("demo/backend.ts", join(out, "probe"), "probe.js");

const demo = readFileSync(join(out, "demo.js"), "utf8");
// Inert peer: a module of the same byte size whose body is one unused string.
const filler = "x".repeat(Math.max(0, Buffer.byteLength(demo) - 40));
writeFileSync(join(out, "inert.js"), `export const inert = "${filler}";\n`);

const page = `<!doctype html><meta charset="utf-8"><script type="module">
const t0 = performance.now();
const mod = await import(new URLSearchParams(location.search).get("m"));
const t1 = performance.now();
let parse = null, bytes = 0, generate = null;
if (mod.demoRequest) {
  const { createDemoBackend } = await import("/probe/probe.js");
  const g0 = performance.now();
  const backend = createDemoBackend({ latency: () => 0 });
  generate = performance.now() - g0;
  const text = JSON.stringify(backend.state.metrics.all());
  bytes = text.length;
  const p0 = performance.now();
  JSON.parse(text);
  parse = performance.now() - p0;
}
window.__result = { load: t1 - t0, parse, bytes, generate };
</script>`;
writeFileSync(join(out, "index.html"), page);

const server = createServer((req, res) => {
  const path = new URL(req.url ?? "/", "http://x").pathname;
  const file = resolve(out, path === "/" ? "index.html" : path.slice(1));
  if (!file.startsWith(out) || !existsSync(file) || !statSync(file).isFile()) {
    res.writeHead(404).end();
    return;
  }
  res.writeHead(200, {
    "Content-Type": file.endsWith(".html") ? "text/html; charset=utf-8" : "text/javascript; charset=utf-8",
    "Cache-Control": "no-store",
  });
  res.end(readFileSync(file));
});
await new Promise((ok) => server.listen(0, "127.0.0.1", ok));
const base = `http://127.0.0.1:${server.address().port}`;

const browser = await launchBrowser();

async function once(module) {
  const context = await browser.newContext();
  const tab = await context.newPage();
  await tab.goto(`${base}/?m=/${module}`);
  await tab.waitForFunction(() => window.__result !== undefined, null, { timeout: 60_000 });
  const result = await tab.evaluate(() => window.__result);
  await context.close();
  return result;
}

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

try {
  await once("demo.js"); // warm the browser process
  await once("inert.js");
  const demoRuns = [];
  const inertRuns = [];
  // Interleaved, so drifts of the machine touch both sides alike.
  for (let i = 0; i < runs; i++) {
    demoRuns.push(await once("demo.js"));
    inertRuns.push(await once("inert.js"));
  }
  const load = median(demoRuns.map((r) => r.load));
  const inert = median(inertRuns.map((r) => r.load));
  const parse = median(demoRuns.map((r) => r.parse));
  const generate = median(demoRuns.map((r) => r.generate));
  const kb = (n) => (n / 1024).toFixed(1);
  console.log(`demo module: ${kb(Buffer.byteLength(demo))} KiB minified; generated series as JSON: ${kb(demoRuns[0].bytes)} KiB`);
  console.log(`median over ${runs} fresh page loads:`);
  console.log(`  import demo module (with generation)   ${load.toFixed(1)} ms`);
  console.log(`  import inert module of the same size   ${inert.toFixed(1)} ms   ratio ${(load / inert).toFixed(2)}`);
  console.log(`  JSON.parse of the generated series     ${parse.toFixed(1)} ms   ratio ${(load / parse).toFixed(2)}`);
  console.log(`  (generation alone, second backend in the same page: ${generate.toFixed(1)} ms)`);
  console.log(`target: demo module load under 150 ms -> ${load < 150 ? "met" : "NOT met"}`);
} finally {
  await browser.close();
  server.close();
  rmSync(out, { recursive: true, force: true });
}
