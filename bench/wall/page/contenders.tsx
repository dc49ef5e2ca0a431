import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { Handle, Position, ReactFlow, type Node, type NodeProps } from "@xyflow/react";
import "@xyflow/react/dist/style.css";
import ELK from "elkjs/lib/elk.bundled.js";
import { useMemo, useState } from "react";
import { MemoryRouter } from "react-router-dom";
import { roleLabel } from "../../../frontend/core/format";
import "../../../frontend/core/theme/palette.css";
import type { Collector } from "../../../frontend/core/types/collector";
import type { Resource, Topology } from "../../../frontend/core/types/resource";
import { ArchitectureMap, wallLayout, wallMerge, type MapLayoutFn } from "../../../frontend/widgets/map";
import { flowDrawn, flowEdges, reactRoot } from "../../map/page/contenders";
import type { WallData } from "./data";

export const WIDTH = 1360;
export const HEIGHT = 900;

/** Wall layouts made since the page loaded: a hover must add none. */
export const layouts = { count: 0 };
const countedLayout: MapLayoutFn = (graph, width, disks) => {
  layouts.count += 1;
  return wallLayout(graph, width, disks);
};

function Wall({ data }: { data: WallData }) {
  const [highlighted, setHighlighted] = useState<readonly string[] | null>(null);
  const merged = useMemo(() => wallMerge(data.rows, data.maps, data.samples), [data]);
  const readings = useMemo(() => [...merged.readings.values()] as Collector[], [merged]);
  const projectNames = useMemo(() => Object.fromEntries(data.rows.map((r) => [r.project.id, r.project.name])), [data]);
  const wall = useMemo(
    () => ({ projectNames, highlighted, preview: (ids?: readonly string[]) => setHighlighted(ids ?? null), layout: countedLayout }),
    [projectNames, highlighted],
  );
  return <ArchitectureMap resources={merged.resources} config={merged.config} servers={data.servers as never} samples={readings} wall={wall} />;
}

/** Ours: the merge, the wall layout and the map's first draw. */
export function ours() {
  const root = reactRoot();
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  return {
    mount(el: HTMLElement, data: WallData) {
      root.render(
        el,
        <MemoryRouter>
          <QueryClientProvider client={client}>
            <Wall data={data} />
          </QueryClientProvider>
        </MemoryRouter>,
      );
    },
    unmount: root.unmount,
    drawn: (el: HTMLElement, cards: number, links: number) =>
      el.querySelectorAll(".topo-node").length === cards && el.querySelectorAll(".topo-wires > path").length === links,
  };
}

function Card({ data }: NodeProps<Node<{ r: Resource }>>) {
  return (
    <div className="bench-card">
      <Handle type="target" position={Position.Left} />
      <div className="bench-kind">{roleLabel(data.r.kind)}</div>
      <div className="bench-name">{data.r.name}</div>
      <Handle type="source" position={Position.Right} />
    </div>
  );
}
const nodeTypes = { card: Card };
const elk = new ELK();

/** elkjs's layered layout of the merged graph, left to right, drawn by React Flow. */
export function elkFlow() {
  const root = reactRoot();
  return {
    async mount(el: HTMLElement, merged: { resources: Resource[]; config: Topology }) {
      const graph = await elk.layout({
        id: "root",
        layoutOptions: {
          "elk.algorithm": "layered",
          "elk.direction": "RIGHT",
          "elk.spacing.nodeNode": "10",
          "elk.layered.spacing.nodeNodeBetweenLayers": "40",
        },
        children: merged.resources.map((r) => ({ id: r.id, width: 200, height: r.kind === "container" ? 92 : 66 })),
        edges: merged.config.links.map((l, i) => ({ id: `e${i}`, sources: [l.to], targets: [l.from] })),
      });
      const at = new Map((graph.children ?? []).map((c) => [c.id, c]));
      const nodes: Node<{ r: Resource }>[] = merged.resources.map((r) => ({
        id: r.id,
        type: "card",
        position: { x: at.get(r.id)?.x ?? 0, y: at.get(r.id)?.y ?? 0 },
        data: { r },
      }));
      const edges = flowEdges(merged.config.links);
      root.render(
        el,
        <div style={{ width: WIDTH, height: HEIGHT }}>
          <ReactFlow nodes={nodes} edges={edges} nodeTypes={nodeTypes} fitView minZoom={0.02} nodesDraggable={false} />
        </div>,
      );
    },
    unmount: root.unmount,
    drawn: flowDrawn,
  };
}
