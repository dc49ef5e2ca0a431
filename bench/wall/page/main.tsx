import { wallMerge } from "../../../frontend/widgets/map";
import { median, nextTask } from "../../chart/page/measure";
import { elkFlow, HEIGHT, layouts, ours, WIDTH } from "./contenders";
import { makeWall } from "./data";
import "../../map/page/bench.css";

const data = makeWall();
const merged = wallMerge(data.rows, data.maps, data.samples);
const cards = merged.resources.length;
const links = merged.config.links.length;

function stage(): HTMLElement {
  const el = document.createElement("div");
  el.style.width = WIDTH + "px";
  el.style.minHeight = HEIGHT + "px";
  el.style.position = "relative";
  document.getElementById("stage")!.replaceChildren(el);
  return el;
}

const frame = () => new Promise<void>((resolve) => requestAnimationFrame(() => resolve()));

/** From the start of a frame until the drawing is complete on screen (an async work included). */
async function toScreen(work: () => unknown, done: () => boolean): Promise<number> {
  await frame();
  const start = performance.now();
  await work();
  await nextTask();
  while (!done()) {
    await frame();
    await nextTask();
  }
  return performance.now() - start;
}

/** Layout and first draw, medians per contender, interleaved by round (round −1 warms up). */
async function firstDraw(rounds: number) {
  const times: Record<string, number[]> = { ours: [], elkFlow: [] };
  for (let r = -1; r < rounds; r++) {
    {
      const el = stage();
      const c = ours();
      const ms = await toScreen(
        () => c.mount(el, data),
        () => c.drawn(el, cards, links),
      );
      c.unmount();
      if (r >= 0) times.ours.push(ms);
    }
    {
      const el = stage();
      const c = elkFlow();
      const ms = await toScreen(
        () => c.mount(el, merged),
        () => c.drawn(el, cards, links),
      );
      c.unmount();
      if (r >= 0) times.elkFlow.push(ms);
    }
  }
  return { ours: median(times.ours), elkFlow: median(times.elkFlow) };
}

/** Pointing at cards one after another: ms per hover until the highlight is drawn, and the layouts it caused. */
async function hover(count: number) {
  const el = stage();
  const c = ours();
  await toScreen(
    () => c.mount(el, data),
    () => c.drawn(el, cards, links),
  );
  const nodes = [...el.querySelectorAll<HTMLElement>(".topo-node")];
  const before = layouts.count;
  const times: number[] = [];
  for (let i = 0; i < count; i++) {
    const node = nodes[(i * 37) % nodes.length];
    const init = { bubbles: true, composed: true, pointerType: "mouse", isPrimary: true };
    const start = performance.now();
    node.dispatchEvent(new PointerEvent("pointerover", { ...init, relatedTarget: document.body }));
    await nextTask();
    for (let f = 0; el.querySelector("[data-related]") === null; f++) {
      if (f > 120) throw new Error("a hover highlighted nothing");
      await frame();
    }
    document.body.offsetHeight;
    times.push(performance.now() - start);
    node.dispatchEvent(new PointerEvent("pointerout", { ...init, relatedTarget: document.body }));
    for (let f = 0; el.querySelector("[data-related]") !== null && f < 120; f++) await frame();
  }
  const relaid = layouts.count - before;
  c.unmount();
  return { perHover: median(times), relaid };
}

declare global {
  interface Window {
    runBench: typeof firstDraw;
    hoverBench: typeof hover;
    benchGraph: { cards: number; links: number; projects: number };
  }
}
window.runBench = firstDraw;
window.hoverBench = hover;
window.benchGraph = { cards, links, projects: data.rows.length };
