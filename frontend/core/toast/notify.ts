export type ToastKind = "info" | "error";
export type ToastHost = (text: string, kind: ToastKind) => void;

let host: ToastHost | null = null;

/** Shows a toast in the mounted host; with no host mounted the toast is dropped. */
export function toast(text: string, kind: ToastKind = "info"): void {
  host?.(text, kind);
}

/** Binds the toast host; the returned function unbinds it (if it is still the bound one). */
export function bindToastHost(fn: ToastHost): () => void {
  host = fn;
  return () => {
    if (host === fn) host = null;
  };
}
