import "../../../frontend/core/theme/palette.css";
import "../../../frontend/core/theme/app.css";
import "../../../frontend/app/shell.css";
import { QueryClientProvider } from "@tanstack/react-query";
import type { FunctionComponent } from "react";
import { createRoot, type Root } from "react-dom/client";
import { MemoryRouter } from "react-router-dom";
import { forgetAnswers } from "../../../frontend/core/api/unchanged-answers";
import { overviewKey, overviewQueryOptions, queryClient } from "../../../frontend/core/query";
import { filterProjects, laneRows } from "../../../frontend/projects/list";
import { LaneCard } from "../../../frontend/projects/list/ProjectLane";
import ProjectsPage from "../../../frontend/projects/list/ProjectsPage";
import { timeToScreen, timeToScreenAndSettle } from "./measure";

// The page talks to the bench server as to a Tervala server.
localStorage.setItem("tv.connections", JSON.stringify([{ id: "bench001", name: "bench", url: location.origin, token: "bench", kind: "server" }]));
localStorage.setItem("tv.active", "bench001");

// Counts the renders of a lane: the memoised card's inner function, wrapped before the first mount.
let laneRenders = 0;
const memo = LaneCard as unknown as { type: FunctionComponent<unknown> };
const inner = memo.type;
memo.type = (props) => {
  laneRenders++;
  return inner(props);
};

const FUTURE = { v7_startTransition: true, v7_relativeSplatPath: true } as const;

function mount(): { root: Root; el: HTMLElement } {
  const el = document.createElement("div");
  document.getElementById("root")!.appendChild(el);
  const root = createRoot(el);
  root.render(
    <QueryClientProvider client={queryClient}>
      <MemoryRouter future={FUTURE}>
        <ProjectsPage />
      </MemoryRouter>
    </QueryClientProvider>,
  );
  return { root, el };
}

function unmount({ root, el }: { root: Root; el: HTMLElement }) {
  root.unmount();
  el.remove();
}

/**
 * A fresh answer in the cache (new objects, as after a page load): the request layer's memory of
 * the last answer goes too, else the read would hand back the objects of the previous round.
 */
async function freshAnswer() {
  forgetAnswers();
  queryClient.removeQueries({ queryKey: overviewKey() });
  await queryClient.fetchQuery(overviewQueryOptions());
}

const lanes = (el: HTMLElement) => el.querySelectorAll(".lane-slot:not([hidden])").length;

function type(el: HTMLElement, text: string) {
  const input = el.querySelector<HTMLInputElement>('input[type="search"]')!;
  Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value")!.set!.call(input, text);
  input.dispatchEvent(new Event("input", { bubbles: true }));
}

const QUERY = "cobalt 1";
type Key = { first: number; settled: number };
let page: ReturnType<typeof mount> | null = null;
let total = 0;

/** Each step is called on its own, so the runner can read the main thread's busy time around it. */
const bench = {
  freshAnswer,
  /** Mounts the page on the cached answer; ms until the lanes are painted. */
  async firstRender(): Promise<number> {
    const ms = await timeToScreen(
      () => (page = mount()),
      () => lanes(page!.el) > 0,
    );
    total = lanes(page!.el);
    return ms;
  },
  unmount() {
    if (page) unmount(page);
    page = null;
  },
  /**
   * Types the query letter by letter and deletes it again. Per key: ms until the box shows the
   * key, and until the lanes of the new query are on screen.
   */
  async keystrokes(): Promise<{ narrow: Key[]; widen: Key[] }> {
    const rows = laneRows(queryClient.getQueryData<{ projects: unknown }>(overviewKey())?.projects);
    const key = async (text: string) => {
      const expected = filterProjects(rows, { query: text, status: "", abnormalFirst: false }).length;
      const times = await timeToScreenAndSettle(
        () => type(page!.el, text),
        () => lanes(page!.el) === expected,
      );
      // The frame that paints this key's lanes, untimed, so that the next key starts on a still page.
      await timeToScreen(
        () => undefined,
        () => true,
      );
      return times;
    };
    const narrow: Key[] = [];
    const widen: Key[] = [];
    for (let n = 1; n <= QUERY.length; n++) narrow.push(await key(QUERY.slice(0, n)));
    for (let n = QUERY.length - 1; n >= 0; n--) widen.push(await key(QUERY.slice(0, n)));
    if (lanes(page!.el) !== total) throw new Error("the search box did not return to every lane");
    return { narrow, widen };
  },
  /** The 60 s refresh: the overview read again; ms until it settled and painted, and lane renders. */
  async refresh(): Promise<{ ms: number; laneRenders: number }> {
    laneRenders = 0;
    let settled = false;
    const ms = await timeToScreen(
      () => void queryClient.refetchQueries({ queryKey: overviewKey() }).then(() => (settled = true)),
      () => settled,
    );
    return { ms, laneRenders };
  },
  /**
   * The same answer read by a bare fetch into an array buffer, outside the page's request layer and
   * cache, timed like a refresh: what the browser alone spends to receive the bytes.
   */
  async bareRead(): Promise<{ ms: number }> {
    let settled = false;
    const ms = await timeToScreen(
      () =>
        void fetch("/api/overview")
          .then((r) => r.arrayBuffer())
          .then(() => (settled = true)),
      () => settled,
    );
    return { ms };
  },
  /** Waits `ms` frame by frame doing nothing: the busy time of an idle page over the same span. */
  async idle(ms: number): Promise<number> {
    const start = performance.now();
    return timeToScreen(
      () => undefined,
      () => performance.now() - start >= ms,
    );
  },
  lanes: () => total,
};

type Steps = typeof bench;
// One entry for the runner, which times each step from outside.
(window as unknown as { runBench: (step: keyof Steps, arg?: number) => unknown }).runBench = (step, arg) => (bench[step] as (arg?: number) => unknown)(arg);
