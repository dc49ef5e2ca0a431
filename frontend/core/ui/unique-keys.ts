/** React keys for a list from its ids, made unique where an answer repeats an id or lacks one. */
export function uniqueKeys(ids: readonly string[]): string[] {
  const seen = new Map<string, number>();
  return ids.map((id) => {
    const n = seen.get(id) ?? 0;
    seen.set(id, n + 1);
    return n === 0 ? "id:" + id : `id:${id}#${n}`;
  });
}
