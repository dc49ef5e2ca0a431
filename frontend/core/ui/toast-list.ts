import type { ToastKind } from "../toast/notify";

/** How long a toast stays, by kind. */
export const TOAST_LIFETIME: Readonly<Record<ToastKind, number>> = { info: 2800, error: 5200 };

export interface ToastItem {
  /** A running number: the toast's identity. */
  id: number;
  text: string;
  kind: ToastKind;
}
