import { mkdtempSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { build } from "vite";

const root = fileURLToPath(new URL(".", import.meta.url));

/**
 * Builds the project tabs page into a fresh temporary folder and returns it. The demo backend
 * stays in (it is loaded lazily, as in the app), so the tabs run on the demo connection too.
 */
export async function buildProjectTabsHarness(): Promise<string> {
  const outDir = mkdtempSync(join(tmpdir(), "project-tabs-"));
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
