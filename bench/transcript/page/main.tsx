import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { createRoot, type Root } from "react-dom/client";
import { flushSync } from "react-dom";
import { MemoryRouter } from "react-router-dom";
import "../../../frontend/core/theme/fonts.css";
import "../../../frontend/core/theme/palette.css";
import "../../../frontend/core/theme/app.css";
import { ConversationView } from "../../../frontend/agent";
import type { ConversationDeps } from "../../../frontend/agent/conversation";
import { preloadMarkdown } from "../../../frontend/core/markdown";
import { longReply, makeItems } from "./data";
import { frame, frameWork, longTasks, nextTask, quantile, sum } from "./measure";

export interface CaseResult {
  items: number;
  deltas: number;
  /** Milliseconds of work per delta: applying the batch, rendering and laying it out. */
  perDelta: number;
  frameP95: number;
  /** p95 of the frames of the idle page before streaming began. */
  idleP95: number;
  frameMax: number;
  longTasks: number[];
  mountMs: number;
  /** The part of the per-delta cost spent in script (the rest is style and layout). */
  renderShare: number;
}

interface Rig {
  deps: ConversationDeps;
  emit(message: unknown): void;
  batches: { ms: number; deltas: number; render: number }[];
}

function makeRig(itemCount: number): Rig {
  let listener: ((message: unknown) => void) | null = null;
  const batches: { ms: number; deltas: number; render: number }[] = [];
  let queued = 0;
  const items = makeItems(itemCount);
  const answers: Record<string, unknown> = {
    list: [{ id: "bench", projectId: "", title: "性能测试", updatedAt: new Date().toISOString(), items: itemCount }],
    read: { session: { id: "bench", title: "性能测试", items }, busy: true, hasMore: false },
  };
  const deps: ConversationDeps = {
    requests: {
      get: async (path) => (path.startsWith("/api/agent/sessions?") ? answers.list : answers.read),
      post: async () => ({ ok: true }),
      patch: async () => ({ ok: true }),
      delete: async () => ({ ok: true }),
    },
    subscribe: (_path, onEvent) => {
      listener = onEvent;
      return () => (listener = null);
    },
    // The batch of each frame is applied, rendered and laid out at once, so its cost is measurable.
    frame: {
      request: (fn) =>
        requestAnimationFrame(() => {
          const deltas = queued;
          queued = 0;
          const start = performance.now();
          flushSync(fn);
          const rendered = performance.now();
          void document.body.offsetHeight;
          batches.push({ ms: performance.now() - start, deltas, render: rendered - start });
        }),
      cancel: (handle) => cancelAnimationFrame(handle),
    },
    timers: { set: (fn, ms) => setTimeout(fn, ms), clear: (h) => clearTimeout(h as number) },
    storage: null,
    connectionId: () => "bench",
    notify: () => undefined,
    refresh: () => undefined,
    visibility: { visible: () => true, listen: () => () => undefined },
  };
  return {
    deps,
    batches,
    emit: (message) => {
      queued++;
      listener?.(message);
    },
  };
}

async function mount(rig: Rig): Promise<{ root: Root; ms: number }> {
  const stage = document.getElementById("stage")!;
  const client = new QueryClient({ defaultOptions: { queries: { retry: false, queryFn: async () => ({ model: "bench", engine: "omp" }) } } });
  const root = createRoot(stage);
  const start = performance.now();
  root.render(
    <QueryClientProvider client={client}>
      <MemoryRouter>
        <ConversationView deps={rig.deps} />
      </MemoryRouter>
    </QueryClientProvider>,
  );
  while (!stage.querySelector(".msg")) await frame();
  await nextTask();
  return { root, ms: performance.now() - start };
}

/** Streams a long reply at `rate` deltas a second for `seconds` into a transcript of `itemCount` items. */
async function runCase(itemCount: number, seconds: number, rate: number): Promise<CaseResult> {
  const rig = makeRig(itemCount);
  const { root, ms: mountMs } = await mount(rig);
  await new Promise((r) => setTimeout(r, 300));
  // The same page idle for a second: what a frame costs on this machine with nothing streaming.
  const idle = frameWork();
  await new Promise((r) => setTimeout(r, 1000));
  const idleWork = idle.stop();
  const text = longReply(200, 7);
  const total = seconds * rate;
  const piece = 6;
  const frames = frameWork();
  const tasks = longTasks();
  let sent = 0;
  await new Promise<void>((done) => {
    const startAt = performance.now();
    const timer = setInterval(() => {
      // as many deltas as are due by now, so the rate holds whatever the timer's jitter
      const due = Math.min(total, Math.floor(((performance.now() - startAt) / 1000) * rate));
      for (; sent < due; sent++) {
        const offset = (sent * piece) % (text.length - piece);
        rig.emit({ type: "delta", data: { id: "live", text: text.slice(offset, offset + piece), offset: sent * piece } });
      }
      if (sent >= total) {
        clearInterval(timer);
        done();
      }
    }, 1000 / rate);
  });
  await frame();
  await frame();
  const work = frames.stop();
  const long = tasks.stop();
  root.unmount();
  const applied = rig.batches.filter((b) => b.deltas > 0);
  return {
    items: itemCount,
    deltas: sum(applied.map((b) => b.deltas)),
    perDelta: sum(applied.map((b) => b.ms)) / Math.max(1, sum(applied.map((b) => b.deltas))),
    renderShare: sum(applied.map((b) => b.render)) / Math.max(1, sum(applied.map((b) => b.ms))),
    frameP95: quantile(work, 0.95),
    idleP95: quantile(idleWork, 0.95),
    frameMax: quantile(work, 1),
    longTasks: long,
    mountMs,
  };
}

declare global {
  interface Window {
    runBench(seconds: number, rate: number): Promise<CaseResult[]>;
  }
}

/** The cases in the order A B B A, so that a machine getting busier or quieter favours neither. */
window.runBench = async (seconds, rate) => {
  await preloadMarkdown();
  const results: CaseResult[] = [];
  for (const items of [10, 1000, 1000, 10]) results.push(await runCase(items, seconds, rate));
  return results;
};
