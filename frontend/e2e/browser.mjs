// Headless chromium for the browser tests and the benches: Debian's chromium, not a browser build
// of playwright's own. Plain JavaScript, so the bench scripts under bench/ import it as it is.
import { execFileSync } from "node:child_process";
import { existsSync } from "node:fs";
import { chromium } from "playwright-core";

/** Finds the chromium executable: $CHROMIUM, else the first chromium on PATH. */
export function chromiumPath() {
  const fromEnv = process.env.CHROMIUM;
  if (fromEnv && existsSync(fromEnv)) return fromEnv;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      const found = execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
      if (found) return found;
    } catch {
      // not on PATH; try the next name
    }
  }
  throw new Error("chromium was not found on PATH (set CHROMIUM to its path)");
}

/**
 * Launches headless chromium with the flags a closed network needs: no GPU, no QUIC, nothing
 * fetched or synced in the background; and --no-sandbox as root, where chromium's sandbox cannot
 * start (playwright-core adds that one itself too, unless asked for the sandbox).
 */
export function launchBrowser() {
  return chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    args: [
      "--disable-gpu",
      "--disable-quic",
      "--no-first-run",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      ...(process.getuid?.() === 0 ? ["--no-sandbox"] : []),
    ],
  });
}
