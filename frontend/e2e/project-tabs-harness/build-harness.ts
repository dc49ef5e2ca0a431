import { fileURLToPath } from "node:url";
import { buildProductionHarness } from "../fixtures/build-harness";

/**
 * Builds the project tabs page into a fresh temporary folder and returns it. The demo backend
 * stays in (it is loaded lazily, as in the app), so the tabs run on the demo connection too.
 */
export function buildProjectTabsHarness(): Promise<string> {
  return buildProductionHarness(fileURLToPath(new URL(".", import.meta.url)));
}
