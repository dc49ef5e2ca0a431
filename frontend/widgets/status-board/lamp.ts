import { drawnStatus } from "../../core/format";

const FOUR = ["ok", "warn", "down", "unknown"];

/** The lamp of a status from outside input: one of the four states, anything else unknown. */
export function lampStatus(status: string): string {
  const drawn = drawnStatus(status || "unknown");
  return FOUR.includes(drawn) ? drawn : "unknown";
}
