import { availableParallelism } from "node:os";
import { defineConfig } from "vitest/config";

// Browser tests: Node-side tests that drive Debian's chromium through playwright-core against
// the built front end (dist/) served by a small static server of our own.
export default defineConfig({
  test: {
    environment: "node",
    include: ["e2e/**/*.e2e.ts"],
    testTimeout: 60_000,
    hookTimeout: 60_000,
    fileParallelism: true,
    // One file alone leaves two cores half idle while its pages wait (demo answers, timers,
    // loads); three at once keep them busy. Four were no faster there and slowed each test more.
    maxWorkers: Math.max(3, availableParallelism() - 1),
    // A poll waits for the page to settle (a smooth scroll, a demo answer), which takes longer on
    // a busy machine than the default second allows.
    expect: { poll: { timeout: 10_000 } },
  },
});
