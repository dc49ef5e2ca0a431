import { QueryClientProvider } from "@tanstack/react-query";
import { Profiler, StrictMode } from "react";
import { createRoot, type Root } from "react-dom/client";
import { MemoryRouter } from "react-router-dom";
import { saveConnection, setActive } from "../../../frontend/core/connections/connection-store";
import { createQueryClient } from "../../../frontend/core/query";
import OverviewPage from "../../../frontend/overview/OverviewPage";
import "../../../frontend/core/theme/palette.css";
import "../../../frontend/core/theme/app.css";
import { boardAnswer, overviewAnswer } from "./data";
import { median, nextTask, timeToScreen } from "../../chart/page/measure";

// The server's answers come from memory as JSON text, so a refresh parses and compares a fresh
// copy exactly as a real refetch would.
const overviewText = JSON.stringify(overviewAnswer());
const boardText = JSON.stringify(boardAnswer());
setActive(saveConnection("bench", "http://127.0.0.1:9", "tvk_bench").id);
window.fetch = async (input) => {
  const url = String(input);
  const text = url.includes("/api/boards/overview") ? boardText : overviewText;
  return new Response(text, { status: 200, headers: { "Content-Type": "application/json" } });
};

let commits = 0;
let committedMs = 0;
const onRender = (_id: string, _phase: string, actual: number) => {
  commits += 1;
  committedMs += actual;
};

function mount(): { root: Root; client: ReturnType<typeof createQueryClient>; el: HTMLElement } {
  const el = document.createElement("div");
  document.getElementById("stage")!.appendChild(el);
  const client = createQueryClient();
  client.setQueryData(["overview"], JSON.parse(overviewText));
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
  const refresh: number[] = [];
  const refreshCommits: number[] = [];
  const server: number[] = [];
  for (let r = 0; r < rounds; r++) {
    let page!: ReturnType<typeof mount>;
    first.push(
      await timeToScreen(
        () => (page = mount()),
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

    // Refresh with unchanged data: a real refetch of the overview. The stand-in server's own
    // answer (a response made from the text, here in the page) is timed alone too, to tell its
    // part from the page's.
    for (let i = 0; i < 5; i++) {
      const t0 = performance.now();
      await window.fetch("/api/overview");
      server.push(performance.now() - t0);
      await nextTask();
      const before = commits;
      committedMs = 0;
      const start = performance.now();
      await page.client.refetchQueries({ queryKey: ["overview"] });
      await nextTask();
      refresh.push(performance.now() - start);
      refreshCommits.push(commits - before);
    }

    // A range switch to a range whose answer is read (from memory) and drawn.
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
    refresh: median(refresh),
    server: median(server),
    megabytes: overviewText.length / 1e6,
    refreshCommits: Math.max(...refreshCommits),
  };
}

// Hover steps driven one by one from the bench script, which reads the renderer's busy time
// around each: the script, style, layout and paint a hover costs, without the wait for vsync.
let held: ReturnType<typeof mount> | undefined;
const frame = () => new Promise<void>((resolve) => requestAnimationFrame(() => resolve()));

async function hoverStep(step: "mount" | "hover" | "idle" | "unmount", i = 0) {
  if (step === "mount") {
    held = mount();
    while (!drawn(held.el)) await frame();
    await frame();
    await nextTask();
    return;
  }
  if (!held) return;
  if (step === "unmount") {
    held.root.unmount();
    held.el.remove();
    held = undefined;
    return;
  }
  const buttons = held.el.querySelectorAll<HTMLElement>(".usage-bar");
  // "idle" waits for a frame like a hover does, without the hover: the cost of measuring.
  if (step === "hover") buttons[(i * 29) % buttons.length].dispatchEvent(new PointerEvent("pointerover", { bubbles: true, pointerType: "mouse" }));
  // After the next frame's rendering: the hover is on screen.
  await frame();
  await nextTask();
}

declare global {
  interface Window {
    runBench: typeof run;
    hoverStep: typeof hoverStep;
  }
}
window.runBench = run;
window.hoverStep = hoverStep;
