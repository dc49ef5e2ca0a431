import { fileURLToPath } from "node:url";
import { sandboxRuntime } from "../../sandbox/build-plugin.mjs";
import { buildProductionHarness } from "../fixtures/build-harness";

/** Builds the sandbox harness (the real sandbox host and runtime) into a fresh temporary folder. */
export function buildSandboxHarness(): Promise<string> {
  return buildProductionHarness(fileURLToPath(new URL(".", import.meta.url)), [sandboxRuntime()]);
}
