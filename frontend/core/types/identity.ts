import { bool, literal, optional, str, type Shape } from "./shape";

/** GET /api/ping, asked without a key. */
export interface Identity {
  app: "tervala";
  name: string;
  version: string;
}

/** The answer of a write that returns nothing else. */
export interface WriteAck {
  ok: boolean;
  demo?: boolean;
}

export const identityShape: Shape<Identity> = { app: literal("tervala"), name: str, version: str };
export const writeAckShape: Shape<WriteAck> = { ok: bool, demo: optional(bool) };
