/**
 * Rows within layers by barycentres: the first largest layer keeps node order in rows 0, 1, 2 …;
 * the layers before it (nearest first) follow their right-hand neighbour, the layers after it
 * their left-hand neighbour. A node's ideal row is the mean row of its linked nodes in the
 * neighbour layer (only those on its own server when there are some); rows may be fractional.
 * Returns each node's row; the layers are reordered in place to match.
 */
export function orderRows(
  layers: string[][],
  neighbours: ReadonlyMap<string, readonly string[]>,
  keyOf: (id: string) => string,
  tallest: number,
): Map<string, number> {
  const rows = new Map<string, number>();
  const layerOf = new Map<string, number>();
  layers.forEach((layer, l) => layer.forEach((id) => layerOf.set(id, l)));
  let start = 0;
  layers.forEach((layer, l) => {
    if (layer.length > layers[start].length) start = l;
  });
  layers[start].forEach((id, i) => rows.set(id, i));

  const order = (l: number, against: number) => {
    const layer = layers[l];
    const shift = (tallest - layer.length) / 2;
    const ideal = layer.map((id, i) => {
      const linked = (neighbours.get(id) ?? []).filter((n) => layerOf.get(n) === against);
      const key = keyOf(id);
      const same = key === "" ? [] : linked.filter((n) => keyOf(n) === key);
      const use = same.length > 0 ? same : linked;
      return { id, ideal: use.length > 0 ? use.reduce((sum, n) => sum + (rows.get(n) ?? 0), 0) / use.length : i + shift };
    });
    ideal.sort((a, b) => a.ideal - b.ideal);
    let previous = -1;
    ideal.forEach((entry, i) => {
      previous = Math.min(tallest - layer.length + i, Math.max(previous + 1, entry.ideal));
      rows.set(entry.id, previous);
      layer[i] = entry.id;
    });
  };
  for (let l = start - 1; l >= 0; l -= 1) order(l, l + 1);
  for (let l = start + 1; l < layers.length; l += 1) order(l, l - 1);
  return rows;
}
