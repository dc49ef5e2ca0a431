import { mkdtempSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { build } from "vite";
import { sandboxRuntime } from "../../sandbox/build-plugin.mjs";

const root = fileURLToPath(new URL(".", import.meta.url));

/** Builds the sandbox harness (the real sandbox host and runtime) into a fresh temporary folder. */
export async function buildSandboxHarness(): Promise<string> {
  const outDir = mkdtempSync(join(tmpdir(), "sandbox-harness-"));
  await build({
    configFile: false,
    root,
    logLevel: "error",
    mode: "production",
    define: { "process.env.NODE_ENV": JSON.stringify("production") },
    oxc: { jsx: { runtime: "automatic", development: false } },
    plugins: [sandboxRuntime()],
    build: { outDir, emptyOutDir: true, assetsInlineLimit: 0, chunkSizeWarningLimit: 4096 },
  });
  return outDir;
}
