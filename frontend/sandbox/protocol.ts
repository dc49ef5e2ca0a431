// The messages between a widget frame and the page that hosts it. The frame posts them to its
// parent with target origin "*" (the parent's origin is not its business); the host trusts none
// of them until its message gate has checked source, origin and shape.

import type { ThemeRecord } from "./theme-record";

export const WIDGET_RESULT = "widget-result";
export const WIDGET_HEIGHT = "widget-height";
export const BOARD_READY = "board-ready";

/** Empty `error` for success, else the message of the failure. */
export interface WidgetResultMessage {
  type: typeof WIDGET_RESULT;
  error: string;
}

/** The root container's scroll height in px. */
export interface WidgetHeightMessage {
  type: typeof WIDGET_HEIGHT;
  height: number;
}

/** Board mode: sent once with one transferred message port. */
export interface BoardReadyMessage {
  type: typeof BOARD_READY;
}

export type FrameMessage = WidgetResultMessage | WidgetHeightMessage | BoardReadyMessage;

/** The one JSON object the host writes into the frame's source document. */
export interface Payload {
  code: string;
  page: boolean;
  data: unknown;
  theme: ThemeRecord;
  title: string;
  unit: string;
  height?: number;
}
