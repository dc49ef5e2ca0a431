// Start-up and memory of the desktop host against `chromium --app`, interleaved in one run.
//
// Both show the same page: the built front end with one extra inline script that, after the
// load event and two animation frames, reports to a loopback endpoint. The host is the shipped
// code built with that page embedded (the front end is a build setting); nothing is added to
// it. Start-up is the time from spawning the process to the report. Memory is summed over the
// whole process tree (RSS and PSS from /proc) a fixed time after the report.
import { spawn, spawnSync } from "node:child_process";
import { cpSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync, mkdirSync, existsSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import { extname, join, resolve } from "node:path";
import { performance } from "node:perf_hooks";
import { memory, tree } from "../lib/process-memory.mjs";

const root = resolve(import.meta.dirname, "../..");
const runs = Number(process.env.RUNS ?? process.argv[2] ?? 6);
const settleMs = 2000;
const out = join(root, "bench/out/host-startup");

// ---------------------------------------------------------------------------------------------
// The loopback server: the page for Chromium, and the endpoint both pages report to.

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".svg": "image/svg+xml",
  ".woff": "font/woff",
  ".woff2": "font/woff2",
  ".json": "application/json",
};
let waiting = null; // resolves with the report time
let dist = "";
const server = createServer((req, res) => {
  const url = new URL(req.url, "http://127.0.0.1");
  if (url.pathname === "/painted") {
    const at = performance.now();
    res.writeHead(204, { "Access-Control-Allow-Origin": "*" });
    res.end();
    waiting?.({ at, who: url.searchParams.get("who") });
    return;
  }
  let file = join(dist, decodeURIComponent(url.pathname));
  if (!file.startsWith(dist) || !existsSync(file) || url.pathname === "/") file = join(dist, "index.html");
  try {
    const body = readFileSync(file);
    res.writeHead(200, { "Content-Type": types[extname(file)] ?? "application/octet-stream" });
    res.end(body);
  } catch {
    res.writeHead(404);
    res.end();
  }
});
await new Promise((r) => server.listen(0, "127.0.0.1", r));
const port = server.address().port;

// ---------------------------------------------------------------------------------------------
// The page: the built front end plus the report.

dist = join(out, "dist");
rmSync(dist, { recursive: true, force: true });
mkdirSync(out, { recursive: true });
cpSync(join(root, "frontend/dist"), dist, { recursive: true });
const report = `<script>addEventListener("load", () => requestAnimationFrame(() => requestAnimationFrame(() => {
  fetch("http://127.0.0.1:${port}/painted?who=" + (window.__tervala ? "host" : "chromium"), { mode: "no-cors" }).catch(() => {});
})));</script>`;
const index = join(dist, "index.html");
writeFileSync(index, readFileSync(index, "utf8").replace("</head>", `${report}\n</head>`));

// ---------------------------------------------------------------------------------------------
// The host, built from the same sources with this page embedded.

const buildDir = join(root, "build/bench-host");
const bundle = join(buildDir, "Tervala.app");
const configure = spawnSync(
  "cmake",
  ["-S", root, "-B", buildDir, "-DCMAKE_BUILD_TYPE=RelWithDebInfo", `-DTERVALA_FRONTEND_DIST=${dist}`, `-DTERVALA_BUNDLE_DIR=${bundle}`],
  { stdio: ["ignore", "ignore", "inherit"] },
);
if (configure.status !== 0) throw new Error("cmake configure failed");
const build = spawnSync("cmake", ["--build", buildDir, "--target", "tervala_host", "-j", "8"], { stdio: ["ignore", "ignore", "inherit"] });
if (build.status !== 0) throw new Error("building the host failed");
const hostExe = join(bundle, "Contents/MacOS/Tervala");

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function end(child, pids) {
  const exited = new Promise((r) => child.once("exit", r));
  child.kill("SIGTERM");
  const done = await Promise.race([exited.then(() => true), sleep(10000).then(() => false)]);
  if (!done) child.kill("SIGKILL");
  // Wait until every process of the tree is gone, so the next run starts alone.
  for (let i = 0; i < 200 && pids.some((p) => existsSync(`/proc/${p}`) && !/\) Z /.test(safeStat(p))); i++) {
    await sleep(50);
  }
  for (const p of pids) {
    try {
      process.kill(p, "SIGKILL");
    } catch {
      // gone
    }
  }
}

function safeStat(pid) {
  try {
    return readFileSync(`/proc/${pid}/stat`, "utf8");
  } catch {
    return ") Z ";
  }
}

const asRoot = process.getuid?.() === 0;

function launch(peer) {
  const home = mkdtempSync(join(tmpdir(), `bench-${peer}-`));
  const env = {
    ...process.env,
    HOME: home,
    XDG_DATA_HOME: join(home, "data"),
    XDG_CACHE_HOME: join(home, "cache"),
    XDG_STATE_HOME: join(home, "state"),
    XDG_CONFIG_HOME: join(home, "config"),
  };
  const args =
    peer === "host"
      ? []
      : [
          `--app=http://127.0.0.1:${port}/`,
          `--user-data-dir=${join(home, "profile")}`,
          "--no-first-run",
          "--no-default-browser-check",
          "--password-store=basic",
          "--window-size=1360,880",
          ...(asRoot ? ["--no-sandbox"] : []),
        ];
  const command = peer === "host" ? hostExe : "chromium";
  return { home, child: spawn(command, args, { env, stdio: "ignore" }) };
}

async function measure(peer) {
  const painted = new Promise((r) => (waiting = r));
  const start = performance.now();
  const { home, child } = launch(peer);
  const result = await Promise.race([painted, sleep(60000).then(() => null)]);
  waiting = null;
  if (!result) {
    await end(child, tree(child.pid));
    rmSync(home, { recursive: true, force: true });
    throw new Error(`${peer}: no painted frame reported within 60 s`);
  }
  await sleep(settleMs);
  const pids = tree(child.pid);
  const mem = memory(pids);
  await end(child, pids);
  rmSync(home, { recursive: true, force: true });
  return { startupMs: result.at - start, ...mem, who: result.who };
}

// ---------------------------------------------------------------------------------------------
// Interleaved runs, one warm-up each.

const peers = ["host", "chromium"];
const samples = { host: [], chromium: [] };
for (const peer of peers) await measure(peer);
for (let i = 0; i < runs; i++) {
  const order = i % 2 === 0 ? peers : [...peers].reverse();
  for (const peer of order) {
    const s = await measure(peer);
    if (s.who !== peer) throw new Error(`${peer}: the report came from ${s.who}`);
    samples[peer].push(s);
  }
}
server.close();

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  const m = s.length >> 1;
  return s.length % 2 ? s[m] : (s[m - 1] + s[m]) / 2;
};
const line = (label, xs, unit) =>
  `${label.padEnd(22)} min ${Math.min(...xs)
    .toFixed(0)
    .padStart(5)}  median ${median(xs).toFixed(0).padStart(5)}  max ${Math.max(...xs)
    .toFixed(0)
    .padStart(5)} ${unit}`;

console.log(`host-startup: ${runs} interleaved runs each after one warm-up; memory ${settleMs} ms after the first painted frame`);
console.log(
  `gpu render node: ${existsSync("/dev/dri") && readdirSync("/dev/dri").some((n) => n.startsWith("renderD")) ? "yes" : "none (host renders in software)"}; chromium ${asRoot ? "with --no-sandbox (running as root)" : "sandboxed"}; host web-process sandbox on`,
);
for (const peer of peers) {
  const s = samples[peer];
  console.log(`${peer} processes: ${[...new Set(s.at(-1).names)].join(", ")}`);
  console.log(
    line(
      `${peer} start-up`,
      s.map((x) => x.startupMs),
      "ms",
    ),
  );
  console.log(
    line(
      `${peer} RSS`,
      s.map((x) => x.rssMb),
      "MB",
    ),
  );
  console.log(
    line(
      `${peer} PSS`,
      s.map((x) => x.pssMb),
      "MB",
    ),
  );
}
const ratio = (key) => median(samples.host.map((x) => x[key])) / median(samples.chromium.map((x) => x[key]));
console.log(`ratio start-up host/chromium (median): ${ratio("startupMs").toFixed(2)}  (target <= 0.9, stretch 0.7)`);
console.log(`ratio PSS      host/chromium (median): ${ratio("pssMb").toFixed(2)}  (target <= 0.6)`);
console.log(`ratio RSS      host/chromium (median): ${ratio("rssMb").toFixed(2)}  (target <= 0.5)`);
