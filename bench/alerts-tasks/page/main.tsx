import "./render-count";
import "../../../frontend/core/theme/fonts.css";
import "../../../frontend/core/theme/palette.css";
import "../../../frontend/core/theme/app.css";
import { useState, type ComponentType } from "react";
import { flushSync } from "react-dom";
import { createRoot, type Root } from "react-dom/client";
import { AlertRow } from "../../../frontend/projects/alerts/AlertRow";
import { TaskCard } from "../../../frontend/projects/tasks/TaskCard";
import { OursAlerts, OursTasks, PlainAlertRow, PlainAlerts, PlainTaskCard, PlainTasks } from "./contenders";
import { makeAlerts, makeTasks } from "./data";
import { median, timeToScreen } from "../../chart/page/measure";
import { renderedInLastCommit } from "./render-count";

// The board's clock: intervals are caught so a tick runs on demand, and time moves a second per tick.
const ticks = new Map<number, () => void>();
const realSetInterval = window.setInterval.bind(window);
window.setInterval = ((fn: () => void, ms?: number) => {
  if (ms === 1000) ticks.set(1000, fn);
  return realSetInterval(() => {}, 3_600_000);
}) as typeof window.setInterval;
const realNow = Date.now;
let offset = 0;
Date.now = () => realNow() + offset;

type Records = unknown[];
interface Result {
  case: string;
  measure: string;
  contender: string;
  ms: number;
  rendered?: number;
}

const fresh = (records: Records) => records.map((r) => ({ ...(r as object) }));

/** Mounts `View` with records that `setRecords` can replace later. */
function mount(View: ComponentType<{ records: Records }>, records: Records) {
  const el = document.createElement("div");
  document.getElementById("stage")!.appendChild(el);
  const root: Root = createRoot(el);
  let set: (r: Records) => void = () => {};
  function Holder() {
    const [current, setCurrent] = useState(records);
    set = setCurrent;
    return <View records={current} />;
  }
  return {
    el,
    render: () => flushSync(() => root.render(<Holder />)),
    setRecords: (r: Records) => flushSync(() => set(r)),
    unmount: () => {
      root.unmount();
      el.remove();
    },
  };
}

async function mountTime(View: ComponentType<{ records: Records }>, records: Records, rounds: number) {
  const times: number[] = [];
  for (let i = 0; i < rounds; i++) {
    const m = mount(View, fresh(records));
    times.push(await timeToScreen(m.render, () => true));
    m.unmount();
  }
  return median(times);
}

async function runBench(rounds: number): Promise<Result[]> {
  const results: Result[] = [];
  // What a frame costs with no work at all: the floor under every figure below.
  const idle: number[] = [];
  for (let i = 0; i < rounds * 4; i++)
    idle.push(
      await timeToScreen(
        () => {},
        () => true,
      ),
    );
  for (const who of ["ours", "plain"]) results.push({ case: "empty page", measure: "frame", contender: who, ms: median(idle) });
  // ... and a frame that repaints one changed text: the floor under any visible change.
  const probe = document.createElement("p");
  document.body.appendChild(probe);
  const repaint: number[] = [];
  for (let i = 0; i < rounds * 4; i++)
    repaint.push(
      await timeToScreen(
        () => void (probe.textContent = "00:0" + (i % 10)),
        () => true,
      ),
    );
  probe.remove();
  for (const who of ["ours", "plain"]) results.push({ case: "empty page", measure: "one text", contender: who, ms: median(repaint) });
  const alerts = makeAlerts(1000);
  const tasks = makeTasks(500, 50);
  const alertRows = { ours: AlertRow, plain: PlainAlertRow };
  const taskCards = { ours: TaskCard, plain: PlainTaskCard };
  const rowType = (component: unknown) => (component as { type?: unknown }).type ?? component;

  for (const [who, View] of [
    ["ours", OursAlerts],
    ["plain", PlainAlerts],
  ] as const) {
    results.push({ case: "1,000 alerts", measure: "first render", contender: who, ms: await mountTime(View, alerts, rounds) });
    const m = mount(View, alerts);
    m.render();
    let list = alerts;
    const times: number[] = [];
    let rendered = 0;
    for (let i = 0; i < rounds; i++) {
      list = [...list];
      const changed = list[500] as { status: string };
      list[500] = { ...changed, status: changed.status === "firing" ? "acked" : "firing" };
      const next = list;
      times.push(
        await timeToScreen(
          () => m.setRecords(next),
          () => true,
        ),
      );
      rendered = renderedInLastCommit(rowType(alertRows[who]));
    }
    results.push({ case: "1,000 alerts", measure: "one changed", contender: who, ms: median(times), rendered });
    m.unmount();
  }

  for (const [who, View] of [
    ["ours", OursTasks],
    ["plain", PlainTasks],
  ] as const) {
    results.push({ case: "500 tasks, 50 running", measure: "first render", contender: who, ms: await mountTime(View, tasks, rounds) });
    const m = mount(View, tasks);
    m.render();
    const tickTimes: number[] = [];
    const renderTimes: number[] = [];
    let rendered = 0;
    for (let i = 0; i < rounds * 4; i++) {
      offset += 1000;
      tickTimes.push(
        await timeToScreen(
          () => {
            const t0 = performance.now();
            flushSync(() => ticks.get(1000)!());
            renderTimes.push(performance.now() - t0);
          },
          () => true,
        ),
      );
      rendered = renderedInLastCommit(rowType(taskCards[who]));
    }
    results.push({ case: "500 tasks, 50 running", measure: "tick", contender: who, ms: median(tickTimes), rendered });
    results.push({ case: "500 tasks, 50 running", measure: "tick render", contender: who, ms: median(renderTimes) });

    const texts = [...m.el.querySelectorAll(".task-duration b")];
    const domTimes: number[] = [];
    for (let i = 0; i < rounds * 4; i++) {
      domTimes.push(
        await timeToScreen(
          () => texts.forEach((t, j) => (t.textContent = `01:0${i % 10}:0${j % 10}`)),
          () => true,
        ),
      );
    }
    results.push({ case: "500 tasks, 50 running", measure: "tick dom", contender: who, ms: median(domTimes) });
    const input = m.el.querySelector<HTMLInputElement>('input[type="search"]')!;
    const setValue = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value")!.set!;
    const type = (text: string) => {
      setValue.call(input, text);
      input.dispatchEvent(new Event("input", { bubbles: true }));
    };
    const keyTimes: number[] = [];
    for (let i = 0; i < rounds; i++) {
      for (const text of ["日", "日报", "日报生", "日报生成", "日报生成 ", "日报生成 4", "日报生成 4", ""]) {
        keyTimes.push(
          await timeToScreen(
            () => type(text),
            () => true,
          ),
        );
      }
    }
    results.push({ case: "500 tasks, 50 running", measure: "keystroke", contender: who, ms: median(keyTimes) });
    m.unmount();
  }
  return results;
}

(window as unknown as { runBench: typeof runBench }).runBench = runBench;
