// Builds the bench page with the real sandbox host, opens it in headless Chromium and prints,
// per contender, the time until all 30 frames report a result, long tasks, memory and source
// size per frame: our code widgets against 30 empty sandboxed frames with the same policy (the
// floor), interleaved in the same run; then 12 polls of unchanged data with the reloads counted.
import { dirname, join } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { launchBrowser } from "../../frontend/e2e/browser.mjs";
import { sandboxRuntime } from "../../frontend/sandbox/build-plugin.mjs";
import { buildPage } from "../lib/page-bench.mjs";
import { memory, tree } from "../lib/process-memory.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const outDir = await buildPage(here, "sandbox", { plugins: [sandboxRuntime()] });
const { preview } = await import(pathToFileURL(join(here, "../../frontend/node_modules/vite/dist/node/index.js")).href);
const server = await preview({ configFile: false, root: join(here, "page"), logLevel: "error", build: { outDir }, preview: { host: "127.0.0.1", port: 0 } });
const url = server.resolvedUrls.local[0];

// Memory: proportional set size over this process's descendants (chromium and its helpers).
const pssMb = () => memory(tree(process.pid).slice(1)).pssMb;

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const rounds = Number(process.env.BENCH_ROUNDS ?? 5);
const browser = await launchBrowser();
const seen = { ours: [], floor: [], "floor-text": [] };
let reloads = null;
try {
  for (let round = 0; round < rounds; round++) {
    for (const who of round % 2 ? ["floor-text", "floor", "ours"] : ["ours", "floor", "floor-text"]) {
      const context = await browser.newContext({ viewport: { width: 1440, height: 2400 } });
      const page = await context.newPage();
      const errors = [];
      page.on("pageerror", (e) => errors.push(e.message));
      await page.goto(`${url}?contender=${who}`);
      await page.waitForFunction(() => "bench" in window);
      await sleep(300);
      const before = pssMb();
      const result = await page.evaluate(() => window.bench.run());
      await sleep(500);
      result.memoryMb = pssMb() - before;
      if (who === "ours" && reloads === null) reloads = await page.evaluate(() => window.bench.polls(12));
      if (errors.length) throw new Error(`page errors (${who}): ${errors.join("; ")}`);
      seen[who].push(result);
      await context.close();
    }
  }
} finally {
  await browser.close();
  await new Promise((ok) => server.httpServer.close(ok));
}

const pick = (who, key) => median(seen[who].map((r) => r[key]));
const row = (label, key, fmt) => {
  const [o, f, t] = ["ours", "floor", "floor-text"].map((who) => pick(who, key));
  const ratio = f > 0 ? (o / f).toFixed(2) + "×" : "—";
  console.log(`${label.padEnd(28)} ${fmt(o).padStart(12)} ${fmt(f).padStart(12)} ${ratio.padStart(10)} ${fmt(t).padStart(16)}`);
};
console.log(`sandbox bench: 30 frames on one page, medians of ${rounds} rounds in Chromium`);
console.log(
  `${"measure".padEnd(28)} ${"code widgets".padStart(12)} ${"empty floor".padStart(12)} ${"ours/floor".padStart(10)} ${"floor+text unrun".padStart(16)}`,
);
row("time to all results (ms)", "ms", (n) => n.toFixed(1));
row("long tasks (count)", "longTasks", (n) => String(n));
row("long tasks (ms)", "longTaskMs", (n) => n.toFixed(0));
row("memory, PSS delta (MB)", "memoryMb", (n) => n.toFixed(1));
row("source per frame (KB)", "sourceBytes", (n) => (n / 1024).toFixed(1));
console.log(`12 polls of unchanged data: ${reloads} frame reloads`);
const ratio = pick("ours", "ms") / pick("floor", "ms");
const met = ratio <= 3 && reloads === 0;
console.log(
  met ? "targets: met (≤ 3× the floor's time, 0 reloads)" : `targets: missed (${ratio.toFixed(2)}× the floor's time, ${reloads} reloads; want ≤ 3× and 0)`,
);
