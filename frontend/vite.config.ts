import { readFileSync } from "node:fs";
import { fileURLToPath } from "node:url";
import { defineConfig } from "vite";
import { sandboxRuntime } from "./sandbox/build-plugin.mjs";

// The one client version string lives in the repository's VERSION file; the host reads the same file.
const version = readFileSync(fileURLToPath(new URL("../VERSION", import.meta.url)), "utf8").trim();

export default defineConfig({
  // The widget sandbox's runtime is built first and embedded as text (virtual:sandbox-runtime).
  plugins: [sandboxRuntime()],
  define: {
    __CLIENT_VERSION__: JSON.stringify(version),
  },
  oxc: {
    jsx: { runtime: "automatic" },
  },
  build: {
    outDir: "dist",
    emptyOutDir: true,
    assetsInlineLimit: 0,
    chunkSizeWarningLimit: 1024,
    rolldownOptions: {
      // React Query marks its modules "use client" for server-component bundlers; a browser bundle
      // has no such boundary, so dropping the directive is right, and its notice per module would
      // bury every other warning. Only that notice for that directive is dropped.
      onLog(level, log, handler) {
        if (log.code === "MODULE_LEVEL_DIRECTIVE" && log.message.includes('directive "use client"')) return;
        handler(level, log);
      },
    },
  },
  test: {
    setupFiles: ["./test-setup.ts"],
    exclude: ["node_modules/**", "dist/**", "e2e/**"],
    alias: { "virtual:sandbox-runtime": fileURLToPath(new URL("./sandbox/runtime-text.fixture.ts", import.meta.url)) },
    // Pure logic runs without a document, which saves setting one up for each file; a logic test
    // that needs one asks for it in its first line ("@vitest-environment jsdom").
    projects: [
      { extends: true, test: { name: "logic", environment: "node", include: ["**/*.test.ts"] } },
      { extends: true, test: { name: "dom", environment: "jsdom", include: ["**/*.test.tsx"] } },
    ],
  },
});
