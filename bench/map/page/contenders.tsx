import dagre from "@dagrejs/dagre";
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { Handle, MarkerType, Position, ReactFlow, type Edge, type Node, type NodeProps } from "@xyflow/react";
import "@xyflow/react/dist/style.css";
import type { ReactElement } from "react";
import { flushSync } from "react-dom";
import { createRoot, type Root } from "react-dom/client";
import { roleLabel, vendorLabel } from "../../../frontend/core/format";
import "../../../frontend/core/theme/palette.css";
import type { Resource, TopologyLink } from "../../../frontend/core/types/resource";
import { ArchitectureMap } from "../../../frontend/widgets/map";
import type { BenchGraph } from "./data";

export const WIDTH = 1160;
export const HEIGHT = 630;
const CARD = { width: 200, height: 86 };

/** One map drawing a graph into a container, and how to tell it is all on screen. */
export interface Contender {
  mount(el: HTMLElement, graph: BenchGraph): void;
  unmount(): void;
  drawn(el: HTMLElement, graph: BenchGraph): boolean;
  /** Where a press on empty canvas starts a pan (client coordinates). */
  panStart(el: HTMLElement): { x: number; y: number };
}

/** A React root that renders synchronously, so the work of a mount is inside the measure. */
export function reactRoot() {
  let root: Root | null = null;
  return {
    render(el: HTMLElement, tree: ReactElement) {
      root = createRoot(el);
      flushSync(() => root!.render(tree));
    },
    unmount() {
      root?.unmount();
      root = null;
    },
  };
}

export function ours(): Contender {
  const root = reactRoot();
  const client = new QueryClient();
  return {
    mount(el, graph) {
      root.render(
        el,
        <QueryClientProvider client={client}>
          <ArchitectureMap resources={graph.resources} config={graph.topology} readOnly />
        </QueryClientProvider>,
      );
    },
    unmount: root.unmount,
    drawn: (el, graph) =>
      el.querySelectorAll(".topo-node").length === graph.resources.length && el.querySelectorAll(".topo-wires > path").length === graph.topology.links.length,
    panStart(el) {
      const box = el.querySelector(".topo-scroll")!.getBoundingClientRect();
      return { x: box.left + 3, y: box.top + 3 };
    },
  };
}

function Card({ data }: NodeProps<Node<{ r: Resource }>>) {
  const r = data.r;
  return (
    <div className="bench-card">
      <Handle type="target" position={Position.Left} />
      <div className="bench-kind">{roleLabel(r.kind)}</div>
      <div className="bench-name">{r.name}</div>
      <div className="bench-caption">{[vendorLabel(r.provider), r.endpoint].filter(Boolean).join(" · ")}</div>
      <Handle type="source" position={Position.Right} />
    </div>
  );
}
const nodeTypes = { card: Card };

/** dagre's layout of the graph, left to right; arrows run from what is depended on to what depends on it. */
export function dagreLayout(graph: BenchGraph) {
  const g = new dagre.graphlib.Graph();
  g.setGraph({ rankdir: "LR", nodesep: 24, ranksep: 60 });
  g.setDefaultEdgeLabel(() => ({}));
  for (const r of graph.resources) g.setNode(r.id, { ...CARD });
  for (const l of graph.topology.links) g.setEdge(l.to, l.from);
  dagre.layout(g);
  return g;
}

/** React Flow's arrows for the links, from what is depended on to what depends on it. */
export function flowEdges(links: readonly TopologyLink[]): Edge[] {
  return links.map((l, i) => ({
    id: `e${i}`,
    source: l.to,
    target: l.from,
    markerEnd: { type: MarkerType.ArrowClosed },
    style: { strokeDasharray: "5 4", strokeWidth: 1.6 },
  }));
}

/** React Flow has drawn every card and arrow and fitted the view (its first frame is at scale 1). */
export function flowDrawn(el: HTMLElement, cards: number, links: number): boolean {
  const viewport = el.querySelector<HTMLElement>(".react-flow__viewport");
  return (
    el.querySelectorAll(".react-flow__node").length === cards &&
    el.querySelectorAll(".react-flow__edge-path").length === links &&
    viewport !== null &&
    !/scale\(1\)/.test(viewport.style.transform)
  );
}

/** The usual React pairing: dagre places the nodes, React Flow draws and pans them. */
export function dagreFlow(): Contender {
  const root = reactRoot();
  return {
    mount(el, graph) {
      const g = dagreLayout(graph);
      const nodes: Node<{ r: Resource }>[] = graph.resources.map((r) => {
        const p = g.node(r.id);
        return { id: r.id, type: "card", position: { x: p.x - CARD.width / 2, y: p.y - CARD.height / 2 }, data: { r } };
      });
      const edges = flowEdges(graph.topology.links);
      root.render(
        el,
        <div style={{ width: WIDTH, height: HEIGHT }}>
          <ReactFlow nodes={nodes} edges={edges} nodeTypes={nodeTypes} fitView minZoom={0.05} nodesDraggable={false} />
        </div>,
      );
    },
    unmount: root.unmount,
    drawn: (el, graph) => flowDrawn(el, graph.resources.length, graph.topology.links.length),
    panStart(el) {
      const box = el.querySelector(".react-flow__pane")!.getBoundingClientRect();
      return { x: box.left + 3, y: box.top + 3 };
    },
  };
}
