// Headless Chromium driven over its DevTools pipe with nothing but what a bench asks for. Playwright
// turns on the DevTools network agent in every page, and that agent keeps a text copy of each
// answer the page reads (for a 1.4 MB answer about 5 ms on the page's thread, per read): a bench
// that times the reading of server answers would time the agent. Here no domain is enabled but
// Runtime (for page errors).
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { chromiumPath } from "../../frontend/e2e/browser.mjs";

const switches = [
  "--headless",
  "--remote-debugging-pipe",
  "--disable-gpu",
  "--disable-quic",
  "--no-first-run",
  "--no-default-browser-check",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
  "--disable-extensions",
  "--disable-default-apps",
  "--disable-background-timer-throttling",
  "--disable-backgrounding-occluded-windows",
  "--disable-renderer-backgrounding",
  "--disable-dev-shm-usage",
  "--disable-features=PaintHolding,OptimizationHints,MediaRouter",
  "--hide-scrollbars",
  "--mute-audio",
  "--password-store=basic",
];

/** Launches Chromium and returns a DevTools connection: `send(method, params, sessionId)`, `on(handler)`, `close()`. */
async function launch() {
  const profile = mkdtempSync(join(tmpdir(), "bench-chromium-"));
  const args = [...switches, `--user-data-dir=${profile}`, ...(process.getuid?.() === 0 ? ["--no-sandbox"] : []), "about:blank"];
  // The browser reads commands from descriptor 3 and writes answers to 4, each a JSON text ended by NUL.
  const child = spawn(chromiumPath(), args, { stdio: ["ignore", "ignore", "pipe", "pipe", "pipe"] });
  let log = "";
  child.stderr.on("data", (d) => (log = (log + d).slice(-4000)));
  const exited = new Promise((ok) => child.once("exit", ok));
  const pending = new Map();
  const handlers = new Set();
  let nextId = 1;
  let buffered = "";
  child.stdio[4].on("data", (chunk) => {
    const parts = (buffered + chunk.toString("utf8")).split("\0");
    buffered = parts.pop();
    for (const part of parts) {
      const message = JSON.parse(part);
      const waiting = message.id !== undefined ? pending.get(message.id) : undefined;
      if (waiting) {
        pending.delete(message.id);
        if (message.error) waiting.fail(new Error(`${waiting.method}: ${message.error.message}`));
        else waiting.ok(message.result);
      } else if (message.method) for (const h of handlers) h(message);
    }
  });
  child.once("exit", () => {
    for (const w of pending.values()) w.fail(new Error("chromium exited: " + log));
    pending.clear();
  });
  const send = (method, params = {}, sessionId) =>
    new Promise((ok, fail) => {
      const id = nextId++;
      pending.set(id, { ok, fail, method });
      child.stdio[3].write(JSON.stringify({ id, method, params, ...(sessionId ? { sessionId } : {}) }) + "\0");
    });
  const close = async () => {
    await send("Browser.close").catch(() => undefined);
    await Promise.race([exited, new Promise((ok) => setTimeout(ok, 5000))]);
    if (child.exitCode === null) child.kill("SIGKILL");
    rmSync(profile, { recursive: true, force: true });
  };
  return { send, on: (h) => handlers.add(h), close };
}

/**
 * Opens `url` in a fresh page of a bare Chromium and hands `run` a page with `evaluate(fn, arg)`
 * (fn's text called with arg in the page, promises awaited, the value returned as JSON) and
 * `send(method, params)` (a DevTools command to this page) and `on(method, handler)` (its events). `viewport` sets the page's size; a
 * page error fails the run. `ready` is waited for before `run` (an expression the page must make true).
 */
export async function withBarePage(url, run, { viewport = { width: 1200, height: 900 }, ready = "true" } = {}) {
  const browser = await launch();
  try {
    const { targetId } = await browser.send("Target.createTarget", { url: "about:blank" });
    const { sessionId } = await browser.send("Target.attachToTarget", { targetId, flatten: true });
    const send = (method, params) => browser.send(method, params, sessionId);
    const errors = [];
    browser.on((m) => {
      if (m.sessionId === sessionId && m.method === "Runtime.exceptionThrown") {
        const d = m.params.exceptionDetails;
        errors.push(d.exception?.description ?? d.text);
      }
    });
    await send("Runtime.enable");
    await send("Emulation.setDeviceMetricsOverride", { ...viewport, deviceScaleFactor: 1, mobile: false });
    const evaluateText = async (expression) => {
      const { result, exceptionDetails } = await send("Runtime.evaluate", { expression, awaitPromise: true, returnByValue: true });
      if (exceptionDetails) throw new Error("in the page: " + (exceptionDetails.exception?.description ?? exceptionDetails.text));
      return result.value;
    };
    await send("Page.navigate", { url });
    for (let waited = 0; !(await evaluateText(`document.readyState === "complete" && (${ready})`).catch(() => false)); waited += 50) {
      if (waited > 30_000) throw new Error("the bench page did not get ready: " + errors.join("; "));
      await new Promise((ok) => setTimeout(ok, 50));
    }
    const page = {
      evaluate: (fn, arg) => evaluateText(`(${fn})(${arg === undefined ? "" : JSON.stringify(arg)})`),
      send,
      /** Calls `handler(params)` for each `method` event of this page (a trace's data, for instance). */
      on: (method, handler) => browser.on((m) => m.sessionId === sessionId && m.method === method && handler(m.params)),
    };
    const result = await run(page);
    if (errors.length) throw new Error("page errors: " + errors.join("; "));
    return result;
  } finally {
    await browser.close();
  }
}
