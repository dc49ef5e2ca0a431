import { fileURLToPath } from "node:url";
import { buildProductionHarness } from "../fixtures/build-harness";

/** Builds the chart harness page into a fresh temporary folder and returns it. */
export function buildChartHarness(): Promise<string> {
  return buildProductionHarness(fileURLToPath(new URL(".", import.meta.url)));
}
