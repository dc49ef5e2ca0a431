import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { createRoot, type Root } from "react-dom/client";
import "../../../frontend/core/theme/palette.css";
import "../../../frontend/core/theme/app.css";
import { setDemoLoader } from "../../../frontend/core/api/demo-backend";
import { createDemoBackend } from "../../../frontend/demo/backend";
import { WidgetEditor } from "../../../frontend/widgets/editor";
import { WidgetSandbox } from "../../../frontend/widgets/sandbox-host";
import { median, nextTask } from "../../chart/page/measure";

// The editor runs on the demo connection with answers at once, so only the page's own work is timed.
localStorage.setItem("tv.active", "demo");
const demo = createDemoBackend({ latency: () => 0 });
setDemoLoader(async () => ({ demoRequest: demo.request, demoSubscribe: demo.subscribe }));

const frame = () => new Promise<void>((resolve) => requestAnimationFrame(() => resolve()));
const until = async (done: () => boolean, what: string) => {
  const deadline = performance.now() + 30_000;
  while (!done()) {
    if (performance.now() > deadline)
      throw new Error(
        "timed out waiting for " +
          what +
          ": " +
          (dialog()?.querySelector(".notice.error, .editor-preview")?.textContent ?? "no preview") +
          " " +
          [...document.querySelectorAll(".widget-sandbox")]
            .map(
              (w) =>
                (w.closest("figure")?.textContent?.slice(0, 4) ?? "?") +
                ":" +
                (w.querySelector("iframe") ? "frame" : w.querySelector(".skeleton") ? "skeleton" : w.innerHTML.slice(0, 40)),
            )
            .join(" | "),
      );
    await new Promise((r) => setTimeout(r, 2));
  }
};

/** A valid widget of `lines` lines: many statements, then a chart of its lines. */
function longCode(lines: number): string {
  const body = Array.from({ length: lines - 3 }, (_, i) => `  const v${i} = ctx.lines.length + ${i}; // 第 ${i} 行：合计 ${i * 3}`);
  return ["function Widget({ ctx }) {", ...body, '  return <ctx.TimeChart series={ctx.lines} kind="line" unit={ctx.unit} height={160} />;', "}"].join("\n");
}

let root: Root | null = null;
function mount(node: React.ReactNode) {
  root?.unmount();
  document.getElementById("stage")!.replaceChildren();
  root = createRoot(document.getElementById("stage")!);
  root.render(<QueryClientProvider client={new QueryClient()}>{node}</QueryClientProvider>);
}

const dialog = () => document.querySelector<HTMLElement>("[role=dialog]");
const button = (name: string) => [...(dialog()?.querySelectorAll("button") ?? [])].find((b) => b.textContent?.trim() === name) as HTMLButtonElement | undefined;
const saveEnabled = () => button("保存到看板")?.disabled === false;

/**
 * One keystroke timed as the chart benches time a frame: from inside a frame, a character typed at
 * the caret through the browser's own editing path (its input event included), then the handlers,
 * style, layout and paint of that frame.
 */
function typist(area: HTMLTextAreaElement): (count: number) => Promise<number[]> {
  let at = Math.floor(area.value.length / 2);
  return async (count) => {
    const times = await keystrokes(area, at, count);
    at += count;
    return times;
  };
}

async function keystrokes(area: HTMLTextAreaElement, at: number, count: number): Promise<number[]> {
  const times: number[] = [];
  area.focus();
  area.setSelectionRange(at, at);
  for (let i = 0; i < count; i++) {
    await frame();
    const start = performance.now();
    document.execCommand("insertText", false, "x");
    await nextTask();
    times.push(performance.now() - start);
  }
  return times;
}

async function openEditor(widget: unknown) {
  mount(<WidgetEditor widget={widget as never} projectId="prj_skills" onClose={() => undefined} />);
  await until(() => dialog() !== null, "the dialog");
}

async function preview(): Promise<number> {
  await frame();
  const start = performance.now();
  button("预览")!.click();
  await until(saveEnabled, "both results");
  return performance.now() - start;
}

async function customWidget() {
  const board = (await demo.request("GET", "/api/boards/prj_skills")) as { id: string; config: { code?: string } }[];
  return board.find((w) => w.id === "wdg_sk_custom")!;
}

const bench = {
  /** Typing in the 2,000-line code of the editor (with its preview on screen) and in a bare textarea. */
  async typing(count: number) {
    const widget = { ...(await customWidget()) } as Record<string, unknown>;
    widget.config = { ...(widget.config as object), code: longCode(2000) };
    await openEditor(widget);
    await preview();
    // A frame's load event may follow its result: let both finish loading before counting reloads.
    await new Promise((r) => setTimeout(r, 500));
    const frames = [...dialog()!.querySelectorAll("iframe")];
    const sources = frames.map((f) => f.getAttribute("srcdoc"));
    let loads = 0;
    for (const f of frames) f.addEventListener("load", () => loads++);
    const area = dialog()!.querySelector<HTMLTextAreaElement>("textarea.editor-code")!;
    const lines = area.value.split("\n").length;
    // The peer on the same page at the same time, typed in by turns, so both meet the same load.
    const box = document.createElement("div");
    box.className = "modal wide";
    box.style.cssText = "width: 1040px; padding: 20px";
    document.body.appendChild(box);
    const plain = document.createElement("textarea");
    plain.className = "textarea mono editor-code";
    plain.rows = 12;
    plain.spellcheck = false;
    plain.value = longCode(2000);
    box.appendChild(plain);
    const typeOurs = typist(area);
    const typeBare = typist(plain);
    const ours: number[] = [];
    const bare: number[] = [];
    const turns = 8;
    for (let turn = 0; turn < turns; turn++) {
      ours.push(...(await typeOurs(Math.ceil(count / turns))));
      bare.push(...(await typeBare(Math.ceil(count / turns))));
    }
    box.remove();
    const stale = dialog()!.querySelector(".editor-preview-label")?.textContent;
    await new Promise((r) => setTimeout(r, 300));
    const now = [...dialog()!.querySelectorAll("iframe")];
    const sameFrames = now.length === frames.length && now.every((f, i) => f === frames[i] && f.getAttribute("srcdoc") === sources[i]);
    return { lines, ours, bare, loads, stale, sameFrames, frames: frames.length };
  },

  /** The demo's code widget previewed at both widths, and the same code and data in one sandbox. */
  async previews(rounds: number) {
    const widget = await customWidget();
    const code = String(widget.config.code);
    const data = await demo.request("POST", "/api/widgets/preview", { id: widget.id, range: "24h", view: { code, inputs: [] } });
    // The sandbox module loaded once, as it is after the first code widget of a board.
    await new Promise<void>((ok) => mount(<WidgetSandbox code={code} data={data} title="预热" onResult={() => ok()} />));
    const ours: number[] = [];
    const alone: number[] = [];
    for (let i = 0; i < rounds; i++) {
      await openEditor(widget);
      ours.push(await preview());
      await frame();
      const start = performance.now();
      await new Promise<void>((ok) => mount(<WidgetSandbox key={i} code={code} data={data} title="访问与延迟" height={190} onResult={() => ok()} />));
      alone.push(performance.now() - start);
    }
    return { ours: median(ours), alone: median(alone) };
  },
};
(window as unknown as { runBench: (what: keyof typeof bench, n: number) => unknown }).runBench = (what, n) => bench[what](n);
