import { countRenders, renderedSoFar } from "../../lib/render-count";
import { replaceEqualDeep } from "@tanstack/react-query";
import type { ReactElement } from "react";
import { flushSync } from "react-dom";
import { createRoot } from "react-dom/client";
import Markdown from "react-markdown";
import remarkGfm from "remark-gfm";
import "../../../frontend/core/theme/palette.css";
import "../../../frontend/core/theme/app.css";
import { MarkdownBody, preloadMarkdown } from "../../../frontend/core/markdown";
import { CardGrid, WidgetPanel, type CardWidget } from "../../../frontend/widgets/cards";
import { makeBoard, makeReply } from "./data";
import { median, nextTask, timeToScreen } from "../../chart/page/measure";

function Board({ widgets }: { widgets: CardWidget[] }) {
  return (
    <CardGrid>
      {widgets.map((w) => (
        <WidgetPanel key={w.id} widget={w} />
      ))}
    </CardGrid>
  );
}

function stage(): HTMLElement {
  const el = document.createElement("div");
  document.getElementById("stage")!.appendChild(el);
  return el;
}

const boardDrawn = (el: HTMLElement) => el.querySelectorAll("path.time-chart-line").length === 50 && el.querySelectorAll(".card-table tbody tr").length === 50;

/** A fresh copy of the answer, as a refetch decodes it. */
const decoded = (board: CardWidget[]) => JSON.parse(JSON.stringify(board)) as CardWidget[];

export interface BoardRound {
  first: number;
  firstRendered: number;
  /** The board drawn again from the unchanged answer as the query cache hands it over. */
  refresh: number;
  refreshRendered: number;
  /** The query cache's structural sharing of the decoded answer, before any render. */
  sharing: number;
  /** One card's data changed: the counter must see exactly that card. */
  changedRendered: number;
}

async function boardRound(board: CardWidget[]): Promise<BoardRound> {
  const el = stage();
  const root = createRoot(el);
  const draw = (widgets: CardWidget[]) => flushSync(() => root.render(<Board widgets={widgets} />));

  countRenders(WidgetPanel);
  const first = await timeToScreen(
    () => draw(board),
    () => boardDrawn(el),
  );
  const firstRendered = renderedSoFar();
  await nextTask();

  // The cache keeps the objects of an equal answer, so the board gets the very same widgets.
  const fresh = decoded(board);
  const started = performance.now();
  const current = replaceEqualDeep(board, fresh);
  const sharing = performance.now() - started;
  countRenders(WidgetPanel);
  const refresh = await timeToScreen(
    () => draw([...current]),
    () => true,
  );
  const refreshRendered = renderedSoFar();

  const changed = decoded(board);
  const series = (changed[7].data as { series: { points: { v: number }[] }[] }).series[0];
  series.points[series.points.length - 1].v += 1;
  countRenders(WidgetPanel);
  draw(replaceEqualDeep(current, changed));
  const changedRendered = renderedSoFar();

  root.unmount();
  el.remove();
  return { first, firstRendered, refresh, refreshRendered, sharing, changedRendered };
}

async function markdownTime(render: (text: string) => ReactElement, text: string): Promise<number> {
  const el = stage();
  const root = createRoot(el);
  const ms = await timeToScreen(
    () => flushSync(() => root.render(render(text))),
    () => el.querySelector("section[data-footnotes]") !== null,
  );
  root.unmount();
  el.remove();
  return ms;
}

const ours = (text: string) => <MarkdownBody text={text} />;
const bare = (text: string) => <Markdown remarkPlugins={[remarkGfm]}>{text}</Markdown>;

export interface BenchResult {
  board: { answerBytes: number; first: number; refresh: number; sharing: number; firstRendered: number; refreshRendered: number[]; changedRendered: number[] };
  markdown: { ours: number; bare: number; bytes: number };
}

async function run(rounds = 5, markdownRuns = 15): Promise<BenchResult> {
  const board = makeBoard();
  const reply = makeReply();
  await preloadMarkdown();
  // warm-up: compile every code path once, and let the lazy renderer settle
  await boardRound(board);
  for (let i = 0; i < 3; i++) {
    await markdownTime(ours, reply);
    await markdownTime(bare, reply);
  }

  const rs: BoardRound[] = [];
  const mine: number[] = [];
  const theirs: number[] = [];
  for (let r = 0; r < rounds; r++) {
    rs.push(await boardRound(board));
    for (let i = 0; i < markdownRuns; i++) {
      // alternate which goes first so drift and caches hit both alike
      if (i % 2) {
        mine.push(await markdownTime(ours, reply));
        theirs.push(await markdownTime(bare, reply));
      } else {
        theirs.push(await markdownTime(bare, reply));
        mine.push(await markdownTime(ours, reply));
      }
    }
  }
  return {
    board: {
      answerBytes: JSON.stringify(board).length,
      first: median(rs.map((r) => r.first)),
      refresh: median(rs.map((r) => r.refresh)),
      sharing: median(rs.map((r) => r.sharing)),
      firstRendered: rs[0].firstRendered,
      refreshRendered: rs.map((r) => r.refreshRendered),
      changedRendered: rs.map((r) => r.changedRendered),
    },
    markdown: { ours: median(mine), bare: median(theirs), bytes: new TextEncoder().encode(reply).length },
  };
}

declare global {
  interface Window {
    runBench: typeof run;
  }
}
window.runBench = run;
