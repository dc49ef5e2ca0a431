import "../../../frontend/core/theme/palette.css";
import "../../../frontend/core/theme/app.css";
import "../../../frontend/app/shell.css";
import { QueryClientProvider } from "@tanstack/react-query";
import type { FunctionComponent } from "react";
import { createRoot } from "react-dom/client";
import { MemoryRouter, Route, Routes } from "react-router-dom";
import { queryClient } from "../../../frontend/core/query";
import ProjectPage from "../../../frontend/projects/detail/ProjectPage";
import { WidgetPanel } from "../../../frontend/widgets/cards";

// The page talks to the bench server as to a Tervala server.
localStorage.setItem("tv.connections", JSON.stringify([{ id: "bench001", name: "bench", url: location.origin, token: "bench", kind: "server" }]));
localStorage.setItem("tv.active", "bench001");

// Renders per card: the memoised panel's inner function, wrapped before the first mount.
const renders = new Map<string, number>();
const memo = WidgetPanel as unknown as { type: FunctionComponent<{ widget: { id?: unknown } }> };
const inner = memo.type;
memo.type = (props) => {
  const id = String(props.widget.id);
  renders.set(id, (renders.get(id) ?? 0) + 1);
  return inner(props);
};

// Widget frames: every frame element that appears and every document one of them loads.
let framesAdded = 0;
let frameLoads = 0;
new MutationObserver((records) => {
  for (const r of records)
    for (const n of r.addedNodes) if (n instanceof HTMLElement) framesAdded += n.tagName === "IFRAME" ? 1 : n.querySelectorAll("iframe").length;
}).observe(document, { childList: true, subtree: true });
document.addEventListener("load", (e) => e.target instanceof HTMLIFrameElement && frameLoads++, true);

const FUTURE = { v7_startTransition: true, v7_relativeSplatPath: true } as const;

const bench = {
  /** Mounts the page on a project; resolves with ms until every card and frame is there. */
  async mount(id: string, cards: number, frames: number): Promise<number> {
    const start = performance.now();
    createRoot(document.getElementById("root")!).render(
      <QueryClientProvider client={queryClient}>
        <MemoryRouter initialEntries={[`/projects/${id}?range=30d`]} future={FUTURE}>
          <Routes>
            <Route path="/projects/:id" element={<ProjectPage />} />
          </Routes>
        </MemoryRouter>
      </QueryClientProvider>,
    );
    for (;;) {
      await new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0)));
      if (document.querySelectorAll(".grid .widget").length >= cards && frameLoads >= frames) return performance.now() - start;
      if (performance.now() - start > 60_000) throw new Error("the page did not settle");
    }
  },
  reset() {
    renders.clear();
    framesAdded = 0;
    frameLoads = 0;
  },
  counts: () => ({ renders: Object.fromEntries(renders), framesAdded, frameLoads, live: document.querySelector(".project-live")?.textContent ?? "" }),
};

type Steps = typeof bench;
// One entry for the runner, which drives and reads each step from outside.
(window as unknown as { runBench: (step: keyof Steps, ...args: unknown[]) => unknown }).runBench = (step, ...args) =>
  (bench[step] as (...a: unknown[]) => unknown)(...args);
