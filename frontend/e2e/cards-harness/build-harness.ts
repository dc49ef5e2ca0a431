import { fileURLToPath } from "node:url";
import { sandboxRuntime } from "../../sandbox/build-plugin.mjs";
import { buildProductionHarness } from "../fixtures/build-harness";

// The request layer (behind the resources card) reads the client version the app's build defines.
const clientVersion = { name: "client-version", config: () => ({ define: { __CLIENT_VERSION__: JSON.stringify("0.0.0-harness") } }) };

/** Builds the cards harness page (with the demo backend and the widget sandbox, loaded lazily as in the app). */
export function buildCardsHarness(): Promise<string> {
  return buildProductionHarness(fileURLToPath(new URL(".", import.meta.url)), [clientVersion, sandboxRuntime()]);
}
