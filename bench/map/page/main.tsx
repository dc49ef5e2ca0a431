import { buildGraph, layeredLayout } from "../../../frontend/widgets/map";
import { dagreFlow, dagreLayout, HEIGHT, ours, WIDTH, type Contender } from "./contenders";
import { makeGraph } from "./data";
import { median, timeToScreen } from "../../chart/page/measure";
import "./bench.css";

const contenders: Record<string, () => Contender> = { ours, dagreFlow };
const big = makeGraph(500);

function stage(): HTMLElement {
  const el = document.createElement("div");
  el.style.width = WIDTH + "px";
  el.style.minHeight = HEIGHT + "px";
  el.style.position = "relative";
  document.getElementById("stage")!.replaceChildren(el);
  return el;
}

/** Layout plus first draw of the 500-resource graph, medians per contender, interleaved by round. */
async function firstDraw(rounds: number): Promise<Record<string, number>> {
  const times: Record<string, number[]> = {};
  for (let r = -1; r < rounds; r++) {
    for (const [name, make] of Object.entries(contenders)) {
      const el = stage();
      const c = make();
      const ms = await timeToScreen(
        () => c.mount(el, big),
        () => c.drawn(el, big),
      );
      c.unmount();
      // round −1 warms up every code path
      if (r >= 0) (times[name] ??= []).push(ms);
    }
  }
  return Object.fromEntries(Object.entries(times).map(([k, v]) => [k, median(v)]));
}

let mounted: Contender | null = null;

/** Mounts a contender for the pan measure (driven by real mouse input from the runner). */
async function mountFor(name: string): Promise<{ x: number; y: number }> {
  mounted?.unmount();
  const el = stage();
  mounted = contenders[name]();
  const c = mounted;
  await timeToScreen(
    () => c.mount(el, big),
    () => c.drawn(el, big),
  );
  return c.panStart(el);
}

/** The drawn view's transform, to check that a drag really panned. */
function viewTransform(): string {
  const layer = document.querySelector<HTMLElement>(".topo-graph, .react-flow__viewport");
  return layer?.style.transform ?? "";
}

const frame = () => new Promise<void>((resolve) => requestAnimationFrame(() => resolve()));

/**
 * The layout alone at each size: ours (graph and layered layout) and dagre's, in ms. dagre is
 * timed up to 500 resources only: at 1,000 it runs for minutes.
 */
function layoutCurve(sizes: number[], rounds: number): { n: number; ours: number; dagre: number | null }[] {
  return sizes.map((n) => {
    const g = makeGraph(n);
    const run = (f: () => void) => {
      f();
      const t: number[] = [];
      for (let i = 0; i < rounds; i++) {
        const start = performance.now();
        f();
        t.push(performance.now() - start);
      }
      return median(t);
    };
    return {
      n,
      ours: run(() => layeredLayout(buildGraph(g.resources, g.topology), WIDTH - 16, 0)),
      dagre: n <= 500 ? run(() => dagreLayout(g)) : null,
    };
  });
}

declare global {
  interface Window {
    runBench: typeof firstDraw;
    mountFor: typeof mountFor;
    nextFrame: typeof frame;
    viewTransform: typeof viewTransform;
    layoutCurve: typeof layoutCurve;
    benchGraph: { resources: number; links: number };
  }
}
window.runBench = firstDraw;
window.mountFor = mountFor;
window.nextFrame = frame;
window.viewTransform = viewTransform;
window.layoutCurve = layoutCurve;
window.benchGraph = { resources: big.resources.length, links: big.topology.links.length };
