import { hoverSweep, median, nextTask, timeToScreen } from "../../chart/page/measure";
import { ours, recharts, type Contender } from "./contenders";
import { makeHistory, POINTS } from "./data";

const contenders: Record<string, () => Contender> = { ours, recharts };
const histories = [makeHistory(1), makeHistory(7)];

function stage(): HTMLElement {
  const el = document.createElement("div");
  el.style.position = "relative";
  document.getElementById("stage")!.appendChild(el);
  return el;
}

async function mountTimes(make: () => Contender, runs: number): Promise<number> {
  const times: number[] = [];
  for (let i = 0; i < runs; i++) {
    const el = stage();
    const chart = make();
    times.push(
      await timeToScreen(
        () => chart.mount(el, histories[i % 2]),
        () => chart.drawn(el),
      ),
    );
    chart.unmount();
    el.remove();
  }
  return median(times);
}

/**
 * 300 mouse positions across the CPU chart; each move is timed up to the page having handled it.
 * Gives the median move and the mean one (whole sweep ÷ moves, free of the timer's 0.1 ms steps).
 */
async function hoverTimes(make: () => Contender): Promise<[number, number]> {
  const el = stage();
  const chart = make();
  chart.mount(el, histories[0]);
  await nextTask();
  const target = chart.surface(el);
  target.scrollIntoView({ block: "center" });
  const times = await hoverSweep(target, 300);
  if (!chart.readout(el)) throw new Error("the hover sweep read out nothing");
  chart.unmount();
  el.remove();
  return [median(times), times.reduce((a, b) => a + b, 0) / times.length];
}

/** The same sweep over an empty box: what the timing itself costs per move. */
async function idleHoverTime(): Promise<number> {
  const el = stage();
  el.style.height = "168px";
  const times = await hoverSweep(el, 300);
  el.remove();
  return times.reduce((a, b) => a + b, 0) / times.length;
}

export interface Result {
  measure: "mount" | "hover" | "hover-mean";
  contender: string;
  ms: number;
}

/** Both contenders, interleaved round by round so drift hits both alike. */
async function run(rounds = 5, runsPerRound = 1): Promise<{ points: number; idle: number; results: Result[] }> {
  const samples = new Map<string, number[]>();
  const add = (key: string, ms: number) => samples.set(key, [...(samples.get(key) ?? []), ms]);
  for (const make of Object.values(contenders)) await mountTimes(make, 1);
  const idle: number[] = [];
  for (let r = 0; r < rounds; r++) {
    idle.push(await idleHoverTime());
    for (const [name, make] of Object.entries(contenders)) {
      add(`mount|${name}`, await mountTimes(make, runsPerRound));
      const [hover, mean] = await hoverTimes(make);
      add(`hover|${name}`, hover);
      add(`hover-mean|${name}`, mean);
    }
  }
  const results = [...samples].map(([key, values]) => {
    const [measure, contender] = key.split("|");
    return { measure: measure as Result["measure"], contender, ms: median(values) };
  });
  return { points: POINTS, idle: median(idle), results };
}

declare global {
  interface Window {
    runBench: typeof run;
  }
}
window.runBench = run;
