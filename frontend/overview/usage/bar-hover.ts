/**
 * The hovered bar of a board, held outside React state: the pieces that show it subscribe, so
 * a hover re-renders them and not the board around them.
 */
export interface BarHover {
  get(): number | null;
  set(bar: number | null): void;
  subscribe(listener: () => void): () => void;
}

export function createBarHover(): BarHover {
  let bar: number | null = null;
  const listeners = new Set<() => void>();
  return {
    get: () => bar,
    set(next) {
      if (next === bar) return;
      bar = next;
      for (const l of listeners) l();
    },
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
  };
}
