// The only door from a widget frame into the page: a message counts only when it comes from
// this frame's own window with the opaque origin, and has the expected type and field types.

import { BOARD_READY, WIDGET_HEIGHT, WIDGET_RESULT } from "../../sandbox";

export const ERROR_LIMIT = 300;

export type Accepted = { kind: "result"; error: string } | { kind: "height"; height: number } | { kind: "board-ready"; port: MessagePort };

export interface IncomingMessage {
  source: unknown;
  origin: string;
  data: unknown;
  ports: readonly MessagePort[];
}

export function acceptMessage(event: IncomingMessage, frameWindow: Window | null | undefined, board: boolean): Accepted | null {
  if (!frameWindow || event.source !== frameWindow || event.origin !== "null") return null;
  const data = event.data;
  if (typeof data !== "object" || data === null || Array.isArray(data)) return null;
  const message = data as Record<string, unknown>;
  switch (message.type) {
    case WIDGET_RESULT:
      return typeof message.error === "string" ? { kind: "result", error: message.error.slice(0, ERROR_LIMIT) } : null;
    case WIDGET_HEIGHT:
      return typeof message.height === "number" && Number.isFinite(message.height) ? { kind: "height", height: message.height } : null;
    case BOARD_READY:
      return board && event.ports.length === 1 ? { kind: "board-ready", port: event.ports[0] } : null;
    default:
      return null;
  }
}
