import { mkdtempSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { build } from "vite";

const root = fileURLToPath(new URL(".", import.meta.url));

/** Builds the cards harness page (with the demo backend, loaded lazily as in the app) into a fresh folder. */
export async function buildCardsHarness(): Promise<string> {
  const outDir = mkdtempSync(join(tmpdir(), "cards-harness-"));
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
