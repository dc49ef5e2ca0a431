// What the Chromium page benches share: build a bench page with Vite, serve it, open it.
import { createReadStream, existsSync, statSync } from "node:fs";
import { createServer } from "node:http";
import { extname, join, normalize, resolve, sep } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { launchBrowser } from "../../frontend/e2e/browser.mjs";
import { withBarePage } from "./bare-page.mjs";

const repo = resolve(fileURLToPath(new URL("../..", import.meta.url)));
const frontend = join(repo, "frontend");

/**
 * Builds `<benchDir>/page` into bench/out/<name> in production mode, with any further Vite
 * `plugins` and build-time constants (`define`); bare imports of the page resolve as if made from
 * the front end, whose node_modules hold them. Returns the folder.
 */
export async function buildPage(benchDir, name, { plugins = [], define = {} } = {}) {
  const outDir = join(repo, "bench/out", name);
  const { build } = await import(pathToFileURL(join(frontend, "node_modules/vite/dist/node/index.js")).href);
  const fromFrontend = {
    name: "resolve-from-frontend",
    async resolveId(source, importer, options) {
      if (!importer || !importer.startsWith(benchDir) || source.startsWith(".") || source.startsWith("/") || source.includes("\0")) return null;
      return this.resolve(source, join(frontend, "index.html"), { ...options, skipSelf: true });
    },
  };
  await build({
    configFile: false,
    root: join(benchDir, "page"),
    logLevel: "error",
    mode: "production",
    define: { "process.env.NODE_ENV": JSON.stringify("production"), ...define },
    oxc: { jsx: { runtime: "automatic", development: false } },
    plugins: [fromFrontend, ...plugins],
    build: { outDir, emptyOutDir: true, chunkSizeWarningLimit: 8192 },
  });
  return outDir;
}

const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".css": "text/css" };

/**
 * Serves the built page on a loopback port (any free one) and returns its address and `close`.
 * `routes`: path → JSON text answered as such, for a page that reads a server, or a handler
 * `(req, res)` that answers itself, late or per request; every other path is a file of the page.
 */
export async function serveBench(outDir, routes = {}) {
  const server = createServer((req, res) => {
    const path = decodeURIComponent(new URL(req.url ?? "/", "http://x").pathname);
    if (Object.hasOwn(routes, path) && typeof routes[path] === "function") {
      routes[path](req, res);
      return;
    }
    if (Object.hasOwn(routes, path)) {
      res.writeHead(200, { "Content-Type": "application/json" }).end(routes[path]);
      return;
    }
    let file = normalize(join(outDir, path === "/" ? "index.html" : path));
    if (!file.startsWith(outDir + sep) || !existsSync(file) || !statSync(file).isFile()) file = join(outDir, "index.html");
    res.writeHead(200, { "Content-Type": types[extname(file)] ?? "application/octet-stream" });
    createReadStream(file).pipe(res);
  });
  await new Promise((ok) => server.listen(0, "127.0.0.1", ok));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () =>
      new Promise((ok) => {
        server.closeAllConnections();
        server.close(() => ok());
      }),
  };
}

/** A misplaced option would be dropped in silence, and the bench would run on a page other than the one it names. */
function refuseUnknown(unknown, hint) {
  const names = Object.keys(unknown);
  if (names.length) throw new Error(`unknown bench page option ${names.join(", ")}: ${hint}`);
}

/**
 * Serves the built page, opens it in headless Chromium and hands `run` the page once
 * `window.runBench` exists; a page error fails the bench. Everything is closed afterwards.
 * Options: `routes` (see `serveBench`) and `page`, the options of the new page (viewport,
 * reduced motion).
 */
export async function withBenchPage(outDir, run, { routes = {}, page: pageOptions = {}, ...unknown } = {}) {
  refuseUnknown(unknown, "the new page's options (viewport, reduced motion) go in `page`");
  const server = await serveBench(outDir, routes);
  const browser = await launchBrowser();
  try {
    const page = await browser.newPage({ viewport: { width: 1200, height: 900 }, ...pageOptions });
    const errors = [];
    page.on("pageerror", (e) => errors.push(e.message));
    await page.goto(server.url);
    await page.waitForFunction(() => typeof window.runBench === "function");
    const result = await run(page);
    if (errors.length) throw new Error("page errors: " + errors.join("; "));
    return result;
  } finally {
    await browser.close();
    await server.close();
  }
}

/**
 * The same for a bench that times the page's reading of server answers: the page is opened in a
 * bare Chromium (see bare-page.mjs), whose page offers `evaluate(fn, arg)` and `send(method,
 * params)` for DevTools commands. Options: `routes` and `viewport`.
 */
export async function withBareBenchPage(outDir, run, { routes = {}, viewport, ...unknown } = {}) {
  refuseUnknown(unknown, "the options are `routes` and `viewport`");
  const server = await serveBench(outDir, routes);
  try {
    return await withBarePage(server.url, run, { viewport, ready: 'typeof window.runBench === "function"' });
  } finally {
    await server.close();
  }
}
