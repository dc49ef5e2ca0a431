import { literal } from "./shape";

/** The four-state scheme of lamps, pills and icons. */
export type Status = "ok" | "warn" | "down" | "unknown";

export const statusCheck = literal("ok", "warn", "down", "unknown");
