// Imported first: the clock, the timers and the listeners are the bench's before anything else sees them.
import { advance, alive } from "./fake-time";
import { QueryClientProvider } from "@tanstack/react-query";
import { flushSync } from "react-dom";
import { createRoot } from "react-dom/client";
import { MemoryRouter } from "react-router-dom";
import { createQueryClient } from "../../../frontend/core/query";
import "../../../frontend/core/theme/app.css";
import "../../../frontend/core/theme/palette.css";
import HealthPage from "../../../frontend/overview/health/HealthPage";
import { changeSome, fakeFetch, size } from "./server";

localStorage.setItem("tv.connections", JSON.stringify([{ id: "soak", name: "soak", url: "http://soak.invalid", token: "t", kind: "server" }]));
localStorage.setItem("tv.active", "soak");
window.fetch = fakeFetch as typeof window.fetch;

const client = createQueryClient();
const el = document.getElementById("stage")!;
const root = createRoot(el);
// Taken when the wall opens: the driver's own listeners are in place by then.
let before = alive();
let fetches = 0;
const counted = window.fetch;
window.fetch = ((input: RequestInfo | URL, init?: RequestInit) => {
  fetches += 1;
  return counted(input, init);
}) as typeof window.fetch;

const later = () => new Promise<void>((resolve) => setTimeout(resolve, 0));

/** Until every read has answered and the page has drawn what they brought. */
async function settle(): Promise<void> {
  await later();
  for (let i = 0; client.isFetching() > 0 || i < 2; i++) await later();
}

async function mount(): Promise<void> {
  before = alive();
  flushSync(() =>
    root.render(
      <MemoryRouter initialEntries={["/health"]}>
        <QueryClientProvider client={client}>
          <HealthPage />
        </QueryClientProvider>
      </MemoryRouter>,
    ),
  );
  for (let i = 0; document.querySelectorAll(".topo-node").length < size.resources; i++) {
    if (i > 2000) throw new Error("the wall never drew its cards");
    await settle();
  }
  // Marks on what must stay the very same elements through the day.
  for (const node of document.querySelectorAll(".topo-graph, .host-frame, .host-card")) (node as unknown as { soak: boolean }).soak = true;
}

/** Runs `n` refreshes of the 15 s clock, one answer in ten changed before each. */
async function ticks(n: number): Promise<{ fetches: number; changed: number }> {
  const from = fetches;
  let changed = 0;
  for (let i = 0; i < n; i++) {
    changed += changeSome();
    advance(15_000);
    await settle();
  }
  return { fetches: fetches - from, changed };
}

function facts() {
  const marked = [...document.querySelectorAll(".topo-graph, .host-frame, .host-card")];
  return {
    nodes: document.getElementsByTagName("*").length,
    cards: document.querySelectorAll(".topo-node").length,
    kept: marked.filter((n) => (n as unknown as { soak?: boolean }).soak === true).length,
    marked: marked.length,
    live: document.querySelector(".health-live")?.textContent ?? "",
    reloaded: (window as unknown as { soakPage?: boolean }).soakPage !== true,
    alive: alive(),
  };
}
(window as unknown as { soakPage: boolean }).soakPage = true;

/** Closes the wall and clears the cache as a change of connection does: what is left alive. */
async function close() {
  root.unmount();
  client.clear();
  await later();
  return { before, after: alive() };
}

declare global {
  interface Window {
    runBench: typeof mount;
    ticks: typeof ticks;
    facts: typeof facts;
    closeWall: typeof close;
  }
}
window.runBench = mount;
window.ticks = ticks;
window.facts = facts;
window.closeWall = close;
