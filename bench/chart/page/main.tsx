import { ours, recharts, uplot, WIDTH, type Contender, type Kind } from "./contenders";
import { makeData, type DataSet } from "./data";
import { hoverBatches, median, nextTask, timeToScreen } from "./measure";

const contenders: Record<string, () => Contender> = { ours, recharts, uplot };
// Hover is also timed against uPlot outside any React root.
const bareUplot = () => uplot({ bare: true });

interface Case {
  name: string;
  kind: Kind;
  data: [DataSet, DataSet];
}

const cases: Case[] = [
  { name: "8 area series × 1,440 points", kind: "area", data: [makeData(8, 1440, 60, "area", 1), makeData(8, 1440, 60, "area", 2)] },
  { name: "4 stacked bar series × 288 points", kind: "bar", data: [makeData(4, 288, 300, "bar", 3), makeData(4, 288, 300, "bar", 4)] },
];

function stage(): HTMLElement {
  const el = document.createElement("div");
  el.style.width = WIDTH + "px";
  el.style.position = "relative";
  document.getElementById("stage")!.appendChild(el);
  return el;
}

async function mountTimes(make: () => Contender, c: Case, runs: number): Promise<number> {
  const times: number[] = [];
  for (let i = 0; i < runs; i++) {
    const el = stage();
    const chart = make();
    const data = c.data[i % 2];
    times.push(
      await timeToScreen(
        () => chart.mount(el, data, c.kind),
        () => chart.drawn(el, data),
      ),
    );
    chart.unmount();
    el.remove();
  }
  return median(times);
}

async function updateTimes(make: () => Contender, c: Case, runs: number): Promise<number> {
  const el = stage();
  const chart = make();
  chart.mount(el, c.data[0], c.kind);
  await nextTask();
  const times: number[] = [];
  for (let i = 1; i <= runs; i++) {
    const data = c.data[i % 2];
    times.push(
      await timeToScreen(
        () => chart.update(data),
        () => chart.drawn(el, data),
      ),
    );
  }
  chart.unmount();
  el.remove();
  return median(times);
}

const MOVES = 100;

// Hover is driven from the bench script one batch of moves at a time, so that it can read the
// main thread's CPU time around each batch: on a busy machine the wall clock also counts the
// time the page's thread waited for a core.
const hoverContenders: Record<string, () => Contender> = { ...contenders, "uplot-bare": bareUplot, harness: ours };
let hovered: { chart: Contender; el: HTMLElement } | null = null;

const hoverSteps = {
  cases: () => cases.map((c) => c.name),
  async mount(caseIndex: number, name: string) {
    const c = cases[caseIndex];
    const el = stage();
    const chart = hoverContenders[name]();
    chart.mount(el, c.data[0], c.kind);
    await nextTask();
    hovered = { chart, el };
  },
  /**
   * One sweep of 100 mouse moves across the chart (none for the harness, which times the same
   * loop alone); the sweep's wall-clock ms per move.
   */
  async sweep(name: string): Promise<number> {
    const [perMove] = await hoverBatches(hovered!.chart.surface(hovered!.el), 1, MOVES, name !== "harness");
    return perMove;
  },
  unmount() {
    hovered?.chart.unmount();
    hovered?.el.remove();
    hovered = null;
  },
};

export interface Result {
  case: string;
  measure: "mount" | "update";
  contender: string;
  ms: number;
}

/** Mounts and updates every contender on every case, interleaved round by round so drift hits all alike. */
async function run(rounds = 5, runsPerRound = 5): Promise<Result[]> {
  const samples = new Map<string, number[]>();
  const add = (key: string, ms: number) => samples.set(key, [...(samples.get(key) ?? []), ms]);
  // warm-up: let every library compile its code paths once
  for (const c of cases) for (const make of Object.values(contenders)) await mountTimes(make, c, 2);
  for (let r = 0; r < rounds; r++) {
    for (const c of cases) {
      for (const [name, make] of Object.entries(contenders)) {
        add(`${c.name}|mount|${name}`, await mountTimes(make, c, runsPerRound));
        add(`${c.name}|update|${name}`, await updateTimes(make, c, runsPerRound));
      }
    }
  }
  return [...samples].map(([key, values]) => {
    const [name, measure, contender] = key.split("|");
    return { case: name, measure: measure as Result["measure"], contender, ms: median(values) };
  });
}

declare global {
  interface Window {
    runBench: typeof run;
    hoverStep: typeof hoverStep;
  }
}

function hoverStep<K extends keyof typeof hoverSteps>(step: K, ...args: Parameters<(typeof hoverSteps)[K]>): ReturnType<(typeof hoverSteps)[K]> {
  return (hoverSteps[step] as (...a: unknown[]) => ReturnType<(typeof hoverSteps)[K]>)(...args);
}
window.runBench = run;
window.hoverStep = hoverStep;
