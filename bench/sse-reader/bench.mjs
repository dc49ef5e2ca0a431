// The project's stream reader against Chromium's native EventSource on the same loopback stream,
// in one run; then the live listener under a flood of metrics events.
import { createReadStream, mkdtempSync, rmSync, statSync } from "node:fs";
import { createServer } from "node:http";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { extname, join, normalize } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { launchBrowser } from "../../frontend/e2e/browser.mjs";

const EVENTS = Number(process.env.SSE_EVENTS ?? 100_000);
const ROUNDS = Number(process.env.SSE_ROUNDS ?? 5);
const FLOOD_RATE = 1000;
const FLOOD_SECONDS = 10;

const here = fileURLToPath(new URL(".", import.meta.url));
const frontend = createRequire(new URL("../../frontend/package.json", import.meta.url));
const { build } = await import(pathToFileURL(frontend.resolve("vite")).href);

// --- the page -----------------------------------------------------------------------------------
const outDir = mkdtempSync(join(tmpdir(), "tv-sse-bench-"));
await build({
  configFile: false,
  root: join(here, "page"),
  logLevel: "error",
  plugins: [
    {
      // the demo backend is not part of this measurement
      name: "bench-without-demo",
      enforce: "pre",
      resolveId: (source, importer) => (/[\\/]demo[\\/]index(\.ts)?$/.test(source) && importer?.includes("/core/") ? "\0no-demo" : null),
      load: (id) => (id === "\0no-demo" ? "export {};" : null),
    },
  ],
  build: { outDir, emptyOutDir: true, target: "es2022" },
});

// --- the server ---------------------------------------------------------------------------------
function eventLine(i) {
  return `data: ${JSON.stringify({ type: "metrics", data: { projectId: "p" + (i % 4), id: "c" + i, value: i % 97 } })}\n\n`;
}
const payload = Buffer.from(Array.from({ length: EVENTS }, (_, i) => eventLine(i)).join(""), "utf8");

async function writeAll(res, buffer) {
  for (let at = 0; at < buffer.length && !res.destroyed; at += 64 * 1024) {
    if (!res.write(buffer.subarray(at, at + 64 * 1024))) await new Promise((ok) => res.once("drain", ok));
  }
}

function floodStream(req, res) {
  const perTick = FLOOD_RATE / 100;
  let sent = 0;
  const started = Date.now();
  const timer = setInterval(() => {
    const due = Math.min(FLOOD_RATE * FLOOD_SECONDS, Math.floor(((Date.now() - started) / 1000) * FLOOD_RATE) + perTick);
    let chunk = "";
    while (sent < due) chunk += eventLine(sent++);
    if (chunk) res.write(chunk);
    if (sent >= FLOOD_RATE * FLOOD_SECONDS) clearInterval(timer); // the stream stays open, quiet
  }, 10);
  req.on("close", () => clearInterval(timer));
}

const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8" };
const server = createServer((req, res) => {
  const url = new URL(req.url ?? "/", "http://bench");
  if (url.pathname === "/events") {
    res.writeHead(200, { "Content-Type": "text/event-stream", "Cache-Control": "no-store" });
    void writeAll(res, payload).then(() => res.end());
    return;
  }
  if (url.pathname === "/api/stream") {
    res.writeHead(200, { "Content-Type": "text/event-stream", "Cache-Control": "no-store" });
    floodStream(req, res);
    return;
  }
  let file = normalize(join(outDir, url.pathname === "/" ? "index.html" : url.pathname));
  if (!file.startsWith(outDir)) file = join(outDir, "index.html");
  try {
    statSync(file);
  } catch {
    res.writeHead(404).end();
    return;
  }
  res.writeHead(200, { "Content-Type": types[extname(file)] ?? "application/octet-stream" });
  createReadStream(file).pipe(res);
});
await new Promise((ok) => server.listen(0, "127.0.0.1", ok));
const origin = `http://127.0.0.1:${server.address().port}`;

// --- the browser --------------------------------------------------------------------------------
const browser = await launchBrowser();

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const fmt = (n) => Math.round(n).toLocaleString("en-US");

try {
  const page = await browser.newPage();
  await page.goto(origin + "/");
  await page.waitForFunction(() => document.title === "ready");

  const run = (kind) =>
    page
      .evaluate(([k, n]) => window.bench[k]("/events", n), [kind, EVENTS])
      .then((r) => {
        if (r.events !== EVENTS) throw new Error(`${kind}: ${r.events} of ${EVENTS} events`);
        return (r.events / r.ms) * 1000;
      });

  await run("native"); // warm-up of both paths, not counted
  await run("reader");
  const rates = { native: [], reader: [] };
  for (let i = 0; i < ROUNDS; i++) {
    // alternate which goes first, so neither always runs on a warmer machine
    for (const kind of i % 2 === 0 ? ["native", "reader"] : ["reader", "native"]) rates[kind].push(await run(kind));
  }
  const native = median(rates.native);
  const reader = median(rates.reader);
  console.log(`sse-reader: ${fmt(EVENTS)} events per run, ${ROUNDS} rounds each, median`);
  console.log(`  native EventSource : ${fmt(native)} events/s  (runs: ${rates.native.map(fmt).join(", ")})`);
  console.log(`  project reader     : ${fmt(reader)} events/s  (runs: ${rates.reader.map(fmt).join(", ")})`);
  console.log(`  ratio reader/EventSource: ${(reader / native).toFixed(2)}x (target >= 1.0x)`);

  const flood = await page.evaluate((s) => window.bench.flood(s), FLOOD_SECONDS);
  const keys = Object.keys(flood.refreshes).sort();
  const total = keys.reduce((sum, k) => sum + flood.refreshes[k], 0);
  const windows = Math.ceil(FLOOD_SECONDS / 5);
  const worst = Math.max(...keys.map((k) => flood.refreshes[k]));
  console.log(`live listener: ${fmt(flood.events)} metrics events in ${FLOOD_SECONDS} s (${FLOOD_RATE}/s) -> ${total} refreshes over ${keys.length} keys`);
  console.log(`  per key: ${keys.map((k) => `${k} ${flood.refreshes[k]}`).join(", ")}`);
  console.log(
    `  at most ${worst} per key for ${windows} five-second windows (+1 for the batch still open when the flood ends); ` +
      `${(flood.events / Math.max(total, 1)).toFixed(0)} events per refresh`,
  );
} finally {
  await browser.close();
  server.close();
  server.closeAllConnections();
  rmSync(outDir, { recursive: true, force: true });
}
