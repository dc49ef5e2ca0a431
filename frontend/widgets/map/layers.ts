import type { MapEdge } from "./graph";

/**
 * Columns by dependency depth: each layer is every unplaced node, in node order, that depends on
 * no unplaced node; a cycle places its first remaining node alone. Counting each node's open
 * dependencies keeps this near-linear instead of rescanning every link per layer.
 */
export function layerNodes(ids: readonly string[], edges: readonly MapEdge[]): string[][] {
  const index = new Map(ids.map((id, i) => [id, i]));
  const pending = new Array<number>(ids.length).fill(0);
  const dependents: number[][] = ids.map(() => []);
  for (const edge of edges) {
    const from = index.get(edge.from);
    const to = index.get(edge.to);
    if (from === undefined || to === undefined || from === to) continue;
    pending[from] += 1;
    dependents[to].push(from);
  }
  const placed = new Array<boolean>(ids.length).fill(false);
  let ready = ids.map((_, i) => i).filter((i) => pending[i] === 0);
  let firstOpen = 0;
  let count = 0;
  const layers: string[][] = [];
  while (count < ids.length) {
    let layer = ready.sort((a, b) => a - b);
    if (layer.length === 0) {
      while (placed[firstOpen]) firstOpen += 1;
      layer = [firstOpen];
    }
    ready = [];
    for (const i of layer) placed[i] = true;
    count += layer.length;
    for (const i of layer) {
      for (const d of dependents[i]) {
        pending[d] -= 1;
        if (pending[d] === 0 && !placed[d]) ready.push(d);
      }
    }
    layers.push(layer.map((i) => ids[i]));
  }
  return layers;
}

/** Deals one layer out in turn into k layers: node i goes to layer i mod k. */
export function dealLayers(ids: readonly string[], k: number): string[][] {
  const layers: string[][] = Array.from({ length: Math.max(1, k) }, () => []);
  ids.forEach((id, i) => layers[i % layers.length].push(id));
  return layers;
}
