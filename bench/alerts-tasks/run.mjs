// Builds the bench page, opens it in headless Chromium and prints medians of the alert list and
// the task board against plain (unmemoised) lists of the same rows in the same run, with the
// number of rows or cards each change rendered.
import { dirname } from "node:path";
import { fileURLToPath } from "node:url";
import { buildPage, withBenchPage } from "../lib/page-bench.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const outDir = await buildPage(here, "alerts-tasks");
const rounds = Number(process.env.BENCH_ROUNDS ?? 5);
const results = await withBenchPage(outDir, (page) => page.evaluate((r) => window.runBench(r), rounds));

const find = (c, m, who) => results.find((r) => r.case === c && r.measure === m && r.contender === who);
const fmt = (n) => n.toFixed(n < 1 ? 3 : n < 10 ? 2 : 1).padStart(8);
const rows = (r) => (r.rendered === undefined ? "" : String(r.rendered)).padStart(7);
console.log(`alerts and tasks bench: medians of ${rounds} rounds in Chromium (ms to screen; rendered = rows or cards that ran)`);
console.log("case                     measure          ours    plain  plain/ours  rendered ours / plain");
const targets = [];
for (const [c, m] of [
  ["empty page", "frame"],
  ["empty page", "one text"],
  ["1,000 alerts", "first render"],
  ["1,000 alerts", "one changed"],
  ["500 tasks, 50 running", "first render"],
  ["500 tasks, 50 running", "tick"],
  ["500 tasks, 50 running", "tick render"],
  ["500 tasks, 50 running", "tick dom"],
  ["500 tasks, 50 running", "keystroke"],
]) {
  const o = find(c, m, "ours");
  const p = find(c, m, "plain");
  const notes = [];
  if (m === "one changed" && o.rendered !== 1) notes.push("more than the changed row rendered");
  if (m === "tick" && o.ms >= 4) notes.push("tick ≥ 4 ms");
  if (m === "tick" && o.rendered !== 0) notes.push("cards rendered at a tick");
  if (m === "keystroke" && o.ms >= 16) notes.push("keystroke ≥ 16 ms");
  targets.push(...notes);
  console.log(
    `${c.padEnd(24)} ${m.padEnd(12)} ${fmt(o.ms)} ${fmt(p.ms)} ${((p.ms / o.ms).toFixed(2) + "×").padStart(11)}  ${rows(o)} / ${rows(p).trim()}  ${notes.join(", ")}`,
  );
}
console.log(
  targets.length
    ? "targets: some missed (see notes)"
    : "targets: all met (one changed alert renders its row alone, a tick renders no card and takes < 4 ms, keystroke < 16 ms)",
);
