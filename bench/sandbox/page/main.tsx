import { useState } from "react";
import { createRoot } from "react-dom/client";
import runtime from "virtual:sandbox-runtime";
import { escapeScriptText, FRAME_POLICY, WidgetSandbox } from "../../../frontend/widgets/sandbox-host";
import { WIDGETS } from "./widgets";

// ?contender=ours mounts 30 widgets through the real sandbox host; ?contender=floor 30 empty
// sandboxed frames with the same policy that report at once; floor-text the same carrying the
// runtime's text unrun. window.bench.run() mounts them and
// resolves when all 30 have reported; window.bench.polls(n) hands the widgets equal data n times.

const contender = new URLSearchParams(location.search).get("contender") ?? "ours";

const FLOOR_DOC =
  '<!doctype html><html lang="zh-CN"><head>' +
  `<meta http-equiv="Content-Security-Policy" content="${FRAME_POLICY}">` +
  '</head><body><div id="root"></div><script>parent.postMessage({ type: "widget-result", error: "" }, "*")</script></body></html>';

const GRID = { display: "grid", gridTemplateColumns: "repeat(3, 1fr)", gap: 12, width: 1400 } as const;

// The floor carrying the runtime's text where it is never run: what moving the text alone costs.
const FLOOR_WITH_TEXT = FLOOR_DOC.replace("<script>", `<script type="text/plain">${escapeScriptText(runtime)}</script><script>`);

let setVersion: (n: number) => void = () => undefined;
let onReported: (() => void) | null = null;
let reported = 0;
const reportOne = () => {
  reported++;
  if (reported === WIDGETS.length) onReported?.();
};

function Ours() {
  const [version, set] = useState(0);
  setVersion = set;
  return (
    <div style={GRID} data-version={version}>
      {WIDGETS.map((w) => (
        // A fresh copy on every poll, equal by value: what a refetch of unchanged data hands over.
        <WidgetSandbox key={w.title} code={w.code} data={structuredClone(w.data)} title={w.title} unit="%" onResult={reportOne} />
      ))}
    </div>
  );
}

function Floor() {
  return (
    <div style={GRID}>
      {WIDGETS.map((w) => (
        <iframe
          key={w.title}
          title="自定义组件"
          sandbox="allow-scripts"
          referrerPolicy="no-referrer"
          srcDoc={contender === "floor-text" ? FLOOR_WITH_TEXT : FLOOR_DOC}
          style={{ width: "100%", height: 120, border: 0 }}
        />
      ))}
    </div>
  );
}

if (contender !== "ours") {
  addEventListener("message", (e) => {
    if (e.origin === "null" && (e.data as { type?: string })?.type === "widget-result") reportOne();
  });
}

const longTasks: number[] = [];
new PerformanceObserver((list) => list.getEntries().forEach((e) => longTasks.push(e.duration))).observe({ type: "longtask" });

function frameSources(): number[] {
  return [...document.querySelectorAll("iframe")].map((f) => new Blob([f.getAttribute("srcdoc") ?? ""]).size);
}

/** Counts loads of every frame after its first. */
function countReloads(): () => number {
  let loads = 0;
  for (const f of document.querySelectorAll("iframe")) f.addEventListener("load", () => loads++);
  return () => loads;
}

const frame = () => new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0)));

const bench = {
  async run() {
    longTasks.length = 0;
    const done = new Promise<void>((ok) => (onReported = ok));
    const start = performance.now();
    createRoot(document.getElementById("stage")!).render(contender === "ours" ? <Ours /> : <Floor />);
    await done;
    const ms = performance.now() - start;
    const sizes = frameSources();
    return { ms, longTasks: longTasks.length, longTaskMs: longTasks.reduce((a, b) => a + b, 0), sourceBytes: sizes.reduce((a, b) => a + b, 0) / sizes.length };
  },
  async polls(n: number) {
    const reloads = countReloads();
    for (let i = 1; i <= n; i++) {
      setVersion(i);
      await frame();
    }
    await new Promise((r) => setTimeout(r, 500));
    return reloads();
  },
};
(window as unknown as { bench: typeof bench }).bench = bench;
