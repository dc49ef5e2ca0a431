import { QueryClientProvider } from "@tanstack/react-query";
import { Profiler, StrictMode } from "react";
import { createRoot, type Root } from "react-dom/client";
import { MemoryRouter } from "react-router-dom";
import { forgetAnswers } from "../../../frontend/core/api/unchanged-answers";
import { saveConnection, setActive } from "../../../frontend/core/connections/connection-store";
import { createQueryClient, getOverview, overviewKey } from "../../../frontend/core/query";
import OverviewPage from "../../../frontend/overview/OverviewPage";
import "../../../frontend/core/theme/palette.css";
import "../../../frontend/core/theme/app.css";
import { median, nextTask, timeToScreen } from "../../chart/page/measure";

// The page talks to the bench's loopback server as to a Tervala server: every read, refreshes and
// range switches too, is a real request whose answer the page reads and parses.
setActive(saveConnection("bench", location.origin, "tvk_bench").id);

let commits = 0;
const onRender = () => void (commits += 1);

type Client = ReturnType<typeof createQueryClient>;

/**
 * A fresh cache holding a fresh read of the overview, as after a page load: the request layer's
 * memory of earlier answers is dropped, so the answer is decoded anew and no row was read before.
 */
async function prepare(): Promise<Client> {
  forgetAnswers();
  const client = createQueryClient();
  client.setQueryData(overviewKey(), await getOverview());
  return client;
}

function mount(client: Client): { root: Root; client: Client; el: HTMLElement } {
  const el = document.createElement("div");
  document.getElementById("stage")!.appendChild(el);
  const root = createRoot(el);
  root.render(
    <StrictMode>
      <QueryClientProvider client={client}>
        <MemoryRouter>
          <Profiler id="overview" onRender={onRender}>
            <OverviewPage />
          </Profiler>
        </MemoryRouter>
      </QueryClientProvider>
    </StrictMode>,
  );
  return { root, client, el };
}

const drawn = (el: HTMLElement) => el.querySelectorAll(".usage-bar").length > 0 && el.querySelector(".overview-lanes") !== null;

async function run(rounds = 5) {
  const first: number[] = [];
  const hover: number[] = [];
  const range: number[] = [];
  for (let r = 0; r < rounds; r++) {
    const client = await prepare();
    let page!: ReturnType<typeof mount>;
    first.push(
      await timeToScreen(
        () => (page = mount(client)),
        () => drawn(page.el),
      ),
    );

    // Hover: a pointer over a bar until the frame with its tooltip is painted.
    const buttons = page.el.querySelectorAll<HTMLElement>(".usage-bar");
    for (let i = 0; i < 40; i++) {
      const bar = buttons[(i * 29) % buttons.length];
      const tipAt = () => page.el.querySelector(".usage-tip")?.getAttribute("style");
      const before = tipAt();
      hover.push(
        await timeToScreen(
          () => bar.dispatchEvent(new PointerEvent("pointerover", { bubbles: true, pointerType: "mouse" })),
          () => tipAt() != null && tipAt() !== before,
        ),
      );
    }

    // A range switch to a range whose answer is read and drawn.
    const button = [...page.el.querySelectorAll<HTMLButtonElement>(".usage-board .seg button")].find((b) => b.textContent === "7 天")!;
    const oldFirst = page.el.querySelector(".usage-bar")?.getAttribute("aria-label");
    range.push(
      await timeToScreen(
        () => button.click(),
        () => {
          const label = page.el.querySelector(".usage-bar")?.getAttribute("aria-label");
          return label != null && label !== oldFirst;
        },
      ),
    );

    page.root.unmount();
    page.el.remove();
    await nextTask();
  }
  return {
    first: median(first),
    hover: median(hover),
    hoverMax: Math.max(...hover),
    range: median(range),
  };
}

// Steps driven one by one from the bench script, which reads the renderer's busy time around
// each: the script, style, layout and paint a step costs, without the wait for vsync.
let held: ReturnType<typeof mount> | undefined;
let prepared: Client | undefined;
const frame = () => new Promise<void>((resolve) => requestAnimationFrame(() => resolve()));

const steps = {
  /** A fresh read in a fresh cache, for the next mount (not timed: the page load's part). */
  async prepare() {
    prepared = await prepare();
  },
  /** Mounts the cockpit on the prepared cache; ms until it is drawn and painted. */
  async mount() {
    const client = prepared ?? (await prepare());
    prepared = undefined;
    return timeToScreen(
      () => (held = mount(client)),
      () => drawn(held!.el),
    );
  },
  /** A pointer over the i-th bar, up to the frame that shows its tooltip. */
  async hover(i = 0) {
    const buttons = held!.el.querySelectorAll<HTMLElement>(".usage-bar");
    buttons[(i * 29) % buttons.length].dispatchEvent(new PointerEvent("pointerover", { bubbles: true, pointerType: "mouse" }));
    await frame();
    await nextTask();
  },
  /** A frame like a hover's, without the hover: the cost of measuring. */
  async idle() {
    await frame();
    await nextTask();
  },
  /** The 60 s refresh with unchanged data: the overview read again; ms until settled, and the page's commits. */
  async refresh() {
    const before = commits;
    let settled = false;
    const ms = await timeToScreen(
      () => void held!.client.refetchQueries({ queryKey: overviewKey() }).then(() => (settled = true)),
      () => settled,
    );
    return { ms, commits: commits - before };
  },
  /** Waits `ms` frame by frame doing nothing: the busy time of the idle page over a refresh's span. */
  async wait(ms = 0) {
    const start = performance.now();
    return timeToScreen(
      () => undefined,
      () => performance.now() - start >= ms,
    );
  },
  unmount() {
    if (!held) return;
    held.root.unmount();
    held.el.remove();
    held = undefined;
  },
};

async function step(name: keyof typeof steps, arg?: number): Promise<unknown> {
  return (steps[name] as (arg?: number) => unknown)(arg);
}

declare global {
  interface Window {
    runBench: typeof run;
    benchStep: typeof step;
  }
}
window.runBench = run;
window.benchStep = step;
