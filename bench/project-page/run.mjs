// Builds the bench page, serves a project answer and its live endpoint, opens the page in
// headless Chromium and prints what each live answer costs: card renders, widget frame reloads
// and main-thread time, against the first render measured in the same run. A second page polls
// a server that answers in 6 s, counting the calls open at once.
import { dirname } from "node:path";
import { fileURLToPath } from "node:url";
import { sandboxRuntime } from "../../frontend/sandbox/build-plugin.mjs";
import { buildPage, withBenchPage } from "../lib/page-bench.mjs";
import { CHANGING, projectAnswer } from "./project-data.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const outDir = await buildPage(here, "project-page", { plugins: [sandboxRuntime()] });
// Each phase lasts a minute of live polling (12 answers at 5 s); BENCH_SECONDS shortens it.
const seconds = Number(process.env.BENCH_SECONDS ?? 60);
const CARDS = 50;
const FRAMES = 8;

const fast = projectAnswer("bench");
const slow = projectAnswer("slow");
const state = { phase: "unchanged", answers: 0, changed: 0, slowCalls: 0, slowOpen: 0, slowMostOpen: 0, slowAborted: 0 };

const json = (res, value) => res.writeHead(200, { "Content-Type": "application/json" }).end(JSON.stringify(value));
const drain = (req, then) => {
  req.resume();
  req.on("end", then);
};
// Every answer is serialised afresh, as a server sends it: equal content, new objects.
const liveOf = (answer) => ({ ...answer, live: { total: 6, fresh: 6, lastRun: new Date().toISOString() } });

const routes = {
  "/api/projects/bench": (req, res) => drain(req, () => json(res, fast)),
  "/api/projects/slow": (req, res) => drain(req, () => json(res, slow)),
  "/api/projects/bench/live": (req, res) =>
    drain(req, () => {
      state.answers++;
      if (state.phase === "changed") {
        const stat = fast.board.find((w) => w.id === CHANGING);
        stat.data = { ...stat.data, value: stat.data.value + 1 };
        state.changed++;
      }
      json(res, liveOf(fast));
    }),
  "/api/projects/slow/live": (req, res) =>
    drain(req, () => {
      state.slowCalls++;
      state.slowOpen++;
      state.slowMostOpen = Math.max(state.slowMostOpen, state.slowOpen);
      let done = false;
      const finish = () => {
        if (done) return;
        done = true;
        state.slowOpen--;
      };
      const timer = setTimeout(() => {
        json(res, liveOf(slow));
        finish();
      }, 6_000);
      res.on("close", () => {
        if (!res.writableEnded) state.slowAborted++;
        clearTimeout(timer);
        finish();
      });
    }),
  "/api/repository-links": (req, res) => drain(req, () => json(res, [])),
};

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

await withBenchPage(outDir, run, { routes, page: { viewport: { width: 1360, height: 12_000 } } });

async function run(page) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Performance.enable");
  const busy = async () => (await cdp.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration").value * 1000;
  const counts = () => page.evaluate(() => window.runBench("counts"));

  const b0 = await busy();
  const firstMs = await page.evaluate(([c, f]) => window.runBench("mount", "bench", c, f), [CARDS, FRAMES]);
  const firstBusy = (await busy()) - b0;

  // The slow server's page polls alongside, from its own tab.
  const slowPage = await page.context().browser().newPage();
  await slowPage.goto(page.url());
  await slowPage.waitForFunction(() => typeof window.runBench === "function");
  const slowStart = Date.now();
  void slowPage.evaluate(() => window.runBench("mount", "slow", 0, 0)).catch(() => undefined);

  const phase = async (name) => {
    state.phase = name;
    await page.evaluate(() => window.runBench("reset"));
    const from = state.answers;
    const before = await busy();
    const started = Date.now();
    await sleep(seconds * 1000 + 500);
    const spent = (await busy()) - before;
    const answers = state.answers - from;
    const c = await counts();
    return {
      name,
      answers,
      renders: c.renders,
      framesAdded: c.framesAdded,
      frameLoads: c.frameLoads,
      busyPerAnswer: spent / Math.max(1, answers),
      ms: Date.now() - started,
      live: c.live,
    };
  };
  const unchanged = await phase("unchanged");
  const changed = await phase("changed");
  const slowSeconds = (Date.now() - slowStart) / 1000;
  // Read before the tab closes, which cuts the call still open.
  const slowSeen = { calls: state.slowCalls, most: state.slowMostOpen, aborted: state.slowAborted };
  await slowPage.close();

  const total = (r) => Object.values(r).reduce((a, b) => a + b, 0);
  const fmt = (n) => n.toFixed(n < 10 ? 2 : 1).padStart(8);
  const load = (await import("node:os")).loadavg()[0];
  console.log(
    `project page bench: ${CARDS} widgets (${FRAMES} with display code, charts of 2,000 points), 30-day range, ${seconds} s per phase in Chromium (load average ${load.toFixed(1)})`,
  );
  console.log(`first render: ${fmt(firstMs)} ms to every card and frame, main thread busy ${fmt(firstBusy)} ms`);
  for (const p of [unchanged, changed]) {
    const rendered =
      Object.entries(p.renders)
        .map(([id, n]) => `${id}×${n}`)
        .join(" ") || "none";
    console.log(
      `${p.name.padEnd(10)} ${String(p.answers).padStart(3)} live answers: cards re-rendered ${String(total(p.renders)).padStart(3)} (${rendered}); frames added ${p.framesAdded}, frame loads ${p.frameLoads}; busy per answer ${fmt(p.busyPerAnswer)} ms = ${((p.busyPerAnswer / firstBusy) * 100).toFixed(1)} % of the first render; indicator "${p.live}"`,
    );
  }
  console.log(
    `server answering in 6 s: ${slowSeen.calls} live calls in ${slowSeconds.toFixed(0)} s, at most ${slowSeen.most} open at once, ${slowSeen.aborted} aborted by the client`,
  );

  const notes = [];
  if (unchanged.answers < 2 || changed.answers < 2) notes.push("too few live answers");
  if (total(unchanged.renders) !== 0) notes.push("an unchanged answer re-rendered cards");
  if (unchanged.framesAdded + unchanged.frameLoads + changed.framesAdded + changed.frameLoads !== 0) notes.push("a widget frame reloaded");
  const changedIds = Object.keys(changed.renders);
  if (changedIds.length !== 1 || changedIds[0] !== CHANGING || changed.renders[CHANGING] !== changed.answers)
    notes.push("one changed value re-rendered other cards (or not its own)");
  if (slowSeen.most > 1) notes.push("live calls piled up");
  console.log(
    notes.length
      ? "targets: missed (" + notes.join("; ") + ")"
      : "targets: met (unchanged answers re-render no card and reload no frame; one changed value re-renders that card alone; one live call open at a time)",
  );
}
