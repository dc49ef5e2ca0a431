/** What the in-page demo backend offers the request layer. */
export interface DemoEvent {
  type: string;
  data: unknown;
}

export interface DemoBackend {
  demoRequest(method: string, path: string, body?: unknown): Promise<unknown>;
  demoSubscribe(path: string, listener: (event: DemoEvent) => void): () => void;
}

export type DemoLoader = () => Promise<DemoBackend>;

// A dynamic import keeps the demo and its generated data out of the main bundle.
const defaultLoader: DemoLoader = () => import("../../demo/index");

let loader: DemoLoader = defaultLoader;
let loading: Promise<DemoBackend> | null = null;

/** Loads the demo backend once; a failed load is tried again on the next use. */
export function loadDemo(): Promise<DemoBackend> {
  if (!loading) {
    loading = loader().catch((err: unknown) => {
      loading = null;
      throw err;
    });
  }
  return loading;
}

/** Replaces the loader (tests); `null` restores the real one. */
export function setDemoLoader(next: DemoLoader | null): void {
  loader = next ?? defaultLoader;
  loading = null;
}
