import { countRenders, renderedSoFar } from "../../lib/render-count";
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { flushSync } from "react-dom";
import { createRoot } from "react-dom/client";
import { MemoryRouter } from "react-router-dom";
import "../../../frontend/core/theme/palette.css";
import "../../../frontend/core/theme/app.css";
import { TaskBoard } from "../../../frontend/projects/tasks";
import { StatusBoard } from "../../../frontend/widgets/status-board";
import { BoardCard } from "../../../frontend/widgets/status-board/BoardCard";
import { median, nextTask, timeToScreen } from "../../chart/page/measure";

const TOKEN = "sb_" + "5a".repeat(24);

const FUTURE = { v7_startTransition: true, v7_relativeSplatPath: true } as const;

function stage(): HTMLElement {
  const el = document.createElement("div");
  document.getElementById("stage")!.appendChild(el);
  return el;
}

const frames = () => document.querySelectorAll('iframe[title="自定义组件"]').length;
const drawn = (el: HTMLElement) =>
  el.querySelectorAll(".sb-cell:not(.sb-key .sb-cell)").length === 4500 &&
  el.querySelectorAll(".sb-server").length === 20 &&
  el.querySelectorAll("#board-charts path.time-chart-line").length === 10;

/** Frames that reported: the runtime posts widget-height once its code has drawn. */
let frameLoads = 0;

export interface Round {
  first: number;
  firstCards: number;
  /** The same answer again (nothing changed): time until the read settled, cards drawn. */
  same: number;
  sameCards: number;
  /** The answer 30 s later (new time, today's samples grown). */
  refresh: number;
  refreshCards: number;
  /** Card-code frames loaded over the first render and both refreshes. */
  frameLoads: number;
}

async function round(setAt: (at: number) => Promise<void>, at: number): Promise<Round> {
  await setAt(at);
  const client = new QueryClient({ defaultOptions: { queries: { refetchOnWindowFocus: false } } });
  const el = stage();
  const root = createRoot(el);
  frameLoads = 0;
  countRenders(BoardCard);
  const first = await timeToScreen(
    () =>
      flushSync(() =>
        root.render(
          <QueryClientProvider client={client}>
            <MemoryRouter future={FUTURE}>
              <StatusBoard token={TOKEN} TaskList={TaskBoard} />
            </MemoryRouter>
          </QueryClientProvider>,
        ),
      ),
    () => drawn(el),
  );
  const firstCards = renderedSoFar();
  // Let the card frames load and report before the refreshes.
  while (frames() < 5 || frameLoads < 5) await new Promise((r) => setTimeout(r, 20));

  const headText = () => el.querySelector(".sb-head p")?.textContent ?? "";
  const refetch = async () => {
    await client.refetchQueries({ queryKey: ["status", TOKEN] });
  };

  countRenders(BoardCard);
  let started = performance.now();
  await refetch();
  await nextTask();
  const same = performance.now() - started;
  const sameCards = renderedSoFar();

  await setAt(at + 30);
  const before = headText();
  countRenders(BoardCard);
  started = performance.now();
  await refetch();
  while (headText() === before) await nextTask();
  const refresh = performance.now() - started;
  const refreshCards = renderedSoFar();
  await new Promise((r) => setTimeout(r, 200));
  const loads = frameLoads;

  root.unmount();
  el.remove();
  client.clear();
  return { first, firstCards, same, sameCards, refresh, refreshCards, frameLoads: loads };
}

export interface BenchResult {
  first: number;
  same: number;
  refresh: number;
  firstCards: number;
  sameCards: number[];
  refreshCards: number[];
  frameLoads: number[];
}

async function run(rounds: number, setAtName: string): Promise<BenchResult> {
  window.addEventListener("message", (e) => {
    if ((e.data as { type?: string })?.type === "widget-result") frameLoads++;
  });
  const setAt = (at: number) => (window as unknown as Record<string, (at: number) => Promise<void>>)[setAtName](at);
  await round(setAt, 1_773_122_400); // warm-up
  const rs: Round[] = [];
  for (let r = 0; r < rounds; r++) rs.push(await round(setAt, 1_773_122_400));
  return {
    first: median(rs.map((r) => r.first)),
    same: median(rs.map((r) => r.same)),
    refresh: median(rs.map((r) => r.refresh)),
    firstCards: rs[0].firstCards,
    sameCards: rs.map((r) => r.sameCards),
    refreshCards: rs.map((r) => r.refreshCards),
    frameLoads: rs.map((r) => r.frameLoads),
  };
}

/** Board mode: frames loaded (each load announces its port once) and the time to the code's first report. */
async function runBoardCode(rounds: number, setAtName: string) {
  const setAt = (at: number) => (window as unknown as Record<string, (at: number) => Promise<void>>)[setAtName](at);
  let ready = 0;
  let results = 0;
  window.addEventListener("message", (e) => {
    const type = (e.data as { type?: string })?.type;
    if (type === "board-ready") ready++;
    if (type === "widget-result") results++;
  });
  const firsts: number[] = [];
  const refreshes: number[] = [];
  const loads: number[] = [];
  for (let r = 0; r <= rounds; r++) {
    await setAt(1_773_122_400);
    const client = new QueryClient({ defaultOptions: { queries: { refetchOnWindowFocus: false } } });
    const el = stage();
    const root = createRoot(el);
    ready = 0;
    results = 0;
    const first = await timeToScreen(
      () =>
        flushSync(() =>
          root.render(
            <QueryClientProvider client={client}>
              <MemoryRouter future={FUTURE}>
                <StatusBoard token={TOKEN} TaskList={TaskBoard} />
              </MemoryRouter>
            </QueryClientProvider>,
          ),
        ),
      () => results > 0,
    );
    let refresh = 0;
    for (let i = 1; i <= 3; i++) {
      await setAt(1_773_122_400 + 30 * i);
      const started = performance.now();
      await client.refetchQueries({ queryKey: ["status", TOKEN] });
      await nextTask();
      refresh = performance.now() - started;
    }
    await new Promise((res) => setTimeout(res, 200));
    if (r > 0) {
      firsts.push(first);
      refreshes.push(refresh);
      loads.push(ready);
    }
    root.unmount();
    el.remove();
    client.clear();
  }
  return { first: median(firsts), refresh: median(refreshes), loads };
}

declare global {
  interface Window {
    runBench: typeof run;
    runBoardCode: typeof runBoardCode;
  }
}
window.runBench = run;
window.runBoardCode = runBoardCode;
