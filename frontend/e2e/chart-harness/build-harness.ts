import { fileURLToPath } from "node:url";
import { buildPage } from "../build-page";

/** Builds the chart harness page into a fresh temporary folder and returns it. */
export function buildChartHarness(): Promise<string> {
  return buildPage(fileURLToPath(new URL(".", import.meta.url)), "chart-harness-");
}
