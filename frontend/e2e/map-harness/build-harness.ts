import { fileURLToPath } from "node:url";
import { buildPage } from "../build-page";

/** Builds the map harness page (the map on the demo connection) into a fresh temporary folder. */
export function buildMapHarness(): Promise<string> {
  return buildPage(fileURLToPath(new URL(".", import.meta.url)), "map-harness-");
}
