import { mkdtempSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { build } from "vite";

const root = fileURLToPath(new URL(".", import.meta.url));

/**
 * Builds the chart harness page into a fresh temporary folder and returns it. The app's own
 * Vite configuration is left out: the harness needs only JSX and the chart's modules.
 */
export async function buildChartHarness(): Promise<string> {
  const outDir = mkdtempSync(join(tmpdir(), "chart-harness-"));
  await build({
    configFile: false,
    root,
    logLevel: "error",
    // Tests run with NODE_ENV=test; the page should run React as users get it.
    mode: "production",
    define: { "process.env.NODE_ENV": JSON.stringify("production") },
    oxc: { jsx: { runtime: "automatic", development: false } },
    build: { outDir, emptyOutDir: true, assetsInlineLimit: 0, chunkSizeWarningLimit: 4096 },
  });
  return outDir;
}
