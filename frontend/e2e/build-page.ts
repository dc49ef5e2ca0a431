import { mkdtempSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { build } from "vite";

/**
 * Builds a test page (a folder with index.html) into a fresh temporary folder named after
 * `prefix` and returns that folder. The app's own Vite configuration is left out; the page runs
 * React as users get it (tests run with NODE_ENV=test).
 */
export async function buildPage(root: string, prefix: string): Promise<string> {
  const outDir = mkdtempSync(join(tmpdir(), prefix));
  await build({
    configFile: false,
    root,
    logLevel: "error",
    mode: "production",
    define: { "process.env.NODE_ENV": JSON.stringify("production"), __CLIENT_VERSION__: JSON.stringify("0.0.0-harness") },
    oxc: { jsx: { runtime: "automatic", development: false } },
    build: { outDir, emptyOutDir: true, assetsInlineLimit: 0, chunkSizeWarningLimit: 4096 },
  });
  return outDir;
}
