import { readFileSync } from "node:fs";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";
import { expect, test } from "vitest";

// What the first paint of any page has to download: the entry script and every chunk the page
// preloads with it. The pages themselves load on demand.
const dist = fileURLToPath(new URL("../dist/", import.meta.url));
const BUDGET = 170 * 1024;

function initialScripts(html: string): string[] {
  const scripts = [...html.matchAll(/<script[^>]*type="module"[^>]*src="([^"]+)"/g)].map((m) => m[1]);
  const preloads = [...html.matchAll(/<link[^>]*rel="modulepreload"[^>]*href="([^"]+)"/g)].map((m) => m[1]);
  return [...scripts, ...preloads];
}

test("the initial script stays under 170 KB gzipped", () => {
  const files = initialScripts(readFileSync(dist + "index.html", "utf8"));
  expect(files.length).toBeGreaterThan(0);
  const sizes = files.map((f) => gzipSync(readFileSync(dist + f.replace(/^\//, ""))).length);
  const total = sizes.reduce((a, b) => a + b, 0);
  expect(total, files.map((f, i) => `${f}: ${sizes[i]} B`).join(", ")).toBeLessThan(BUDGET);
});
