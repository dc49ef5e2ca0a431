import { flushSync } from "react-dom";
import { createRoot } from "react-dom/client";
import Markdown from "react-markdown";
import remarkGfm from "remark-gfm";
import type { ReactElement } from "react";
import "../../../frontend/core/theme/palette.css";
import "../../../frontend/core/theme/app.css";
import { preloadMarkdown } from "../../../frontend/core/markdown";
import { MemoryPanel, stripSourceComments } from "../../../frontend/projects/memory";
import { median, timeToScreen } from "../../chart/page/measure";
import { kb, makeRunbook, makeUnclosed } from "./data";

/** Microseconds per KB of one strip, from repeating it for at least 30 ms. */
function stripRate(text: string): number {
  let runs = 0;
  let kept = 0;
  const start = performance.now();
  let elapsed = 0;
  do {
    kept += stripSourceComments(text).length;
    runs++;
    elapsed = performance.now() - start;
  } while (elapsed < 30);
  if (kept < 0) throw new Error("unreachable: keeps the result alive");
  return (elapsed * 1000) / runs / kb(text);
}

function stage(): HTMLElement {
  const el = document.createElement("div");
  document.getElementById("stage")!.appendChild(el);
  return el;
}

async function renderTime(render: () => ReactElement, done: (el: HTMLElement) => boolean): Promise<number> {
  const el = stage();
  const root = createRoot(el);
  const ms = await timeToScreen(
    () => flushSync(() => root.render(render())),
    () => done(el),
  );
  root.unmount();
  el.remove();
  return ms;
}

const COMMENT_COUNTS = [200, 500, 1000, 2000];

export interface BenchResult {
  strip: { comments: number; kb: number; usPerKb: number }[];
  unclosed: { kb: number; usPerKb: number }[];
  render: { kb: number; strippedKb: number; ours: number; bare: number };
}

async function run(rounds = 5): Promise<BenchResult> {
  const books = COMMENT_COUNTS.map((n) => makeRunbook(n));
  const hostile = [30_000, 300_000].map(makeUnclosed);
  const strip = books.map((text, i) => ({ comments: COMMENT_COUNTS[i], kb: kb(text), rates: [] as number[] }));
  const unclosed = hostile.map((text) => ({ kb: kb(text), rates: [] as number[] }));
  for (const text of [...books, ...hostile]) stripRate(text); // warm-up
  for (let r = 0; r < rounds; r++) {
    books.forEach((text, i) => strip[i].rates.push(stripRate(text)));
    hostile.forEach((text, i) => unclosed[i].rates.push(stripRate(text)));
  }

  const memory = books[books.length - 1];
  const stripped = stripSourceComments(memory);
  await preloadMarkdown();
  const ours = () => <MemoryPanel projectId="bench" memory={memory} sources={[]} onAgent={() => {}} />;
  const bare = () => <Markdown remarkPlugins={[remarkGfm]}>{stripped}</Markdown>;
  // Drawn: the renderer has replaced the plain-text stand-in and the last table is there.
  const oursDone = (el: HTMLElement) => el.querySelector(".md-plain") === null && el.querySelectorAll("table").length > 0;
  const bareDone = (el: HTMLElement) => el.querySelectorAll("table").length > 0;
  for (let i = 0; i < 2; i++) {
    await renderTime(ours, oursDone);
    await renderTime(bare, bareDone);
  }
  const mine: number[] = [];
  const theirs: number[] = [];
  for (let r = 0; r < rounds; r++) {
    // alternate which goes first so drift and caches hit both alike
    if (r % 2) {
      mine.push(await renderTime(ours, oursDone));
      theirs.push(await renderTime(bare, bareDone));
    } else {
      theirs.push(await renderTime(bare, bareDone));
      mine.push(await renderTime(ours, oursDone));
    }
  }
  return {
    strip: strip.map(({ comments, kb, rates }) => ({ comments, kb, usPerKb: median(rates) })),
    unclosed: unclosed.map(({ kb, rates }) => ({ kb, usPerKb: median(rates) })),
    render: { kb: kb(memory), strippedKb: kb(stripped), ours: median(mine), bare: median(theirs) },
  };
}

declare global {
  interface Window {
    runBench: typeof run;
  }
}
window.runBench = run;
