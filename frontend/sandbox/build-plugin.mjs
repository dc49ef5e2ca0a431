// Builds the widget runtime (with its own React and Sucrase) as one classic script and hands it
// to the front end as the text of the module "virtual:sandbox-runtime". The sandbox host writes
// that text into every widget frame, so the frame fetches nothing. Plain JavaScript, so the
// Vite configuration, the harness builds and the benches load it as it is.

import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { fileURLToPath, URL } from "node:url";
import { build } from "vite";

const ID = "virtual:sandbox-runtime";
const RESOLVED = "\0" + ID;
const entry = fileURLToPath(new URL("./runtime.tsx", import.meta.url));
const folder = fileURLToPath(new URL(".", import.meta.url));
const frontend = fileURLToPath(new URL("..", import.meta.url));

// The runtime draws with the same pieces as the pages; the card bodies among them can hold a
// sandbox of their own, which a widget frame never shows: there the runtime text is empty.
const noNestedRuntime = {
  name: "tervala-sandbox-runtime-inside",
  resolveId: (source) => (source === ID ? RESOLVED : null),
  load: (id) => (id === RESOLVED ? 'export default "";' : null),
};

// The runtime always calls the transformer with the same options (jsx and typescript, modern syntax
// kept, no source map): its option checker (with its type-checking library), its source-map writer and the
// transforms those options never construct (module imports, Flow, Jest, hot reloading) are left out.
const never = (name) => `export default class ${name} { constructor() { throw new Error("${name} is not in the sandbox"); } }`;
const require = createRequire(import.meta.url);

// The parser calls its Flow plugin only with the Flow transform on: each of its functions throws.
export function flowPlugin(id) {
  const names = [...readFileSync(id, "utf8").matchAll(/^export function (\w+)/gm)].map((m) => m[1]);
  return names.map((n) => `export function ${n}() { throw new Error("Flow is not in the sandbox"); }`).join("\n");
}

// The keyword tree is a table of 27 entries per prefix, nearly all -1, written as one expression
// per entry (evaluated in every frame). The same table from its 400-odd other entries, each as the
// distance from the one before and its value.
export function wordTree() {
  const { READ_WORD_TREE: table } = require("sucrase/dist/parser/tokenizer/readWordTree.js");
  const pairs = [];
  let last = -1;
  table.forEach((value, i) => {
    if (value === -1) return;
    pairs.push(i - last, value);
    last = i;
  });
  return `const pairs = ${JSON.stringify(pairs)};
export const READ_WORD_TREE = new Int32Array(${table.length}).fill(-1);
for (let i = 0, at = -1; i < pairs.length; i += 2) READ_WORD_TREE[(at += pairs[i])] = pairs[i + 1];`;
}

// The identifier tables: two 65536-entry tables, filled one entry at a time in every frame. The
// same tables from a fill and the few entries that differ (ASCII, white space, line separators).
export function identifierTables() {
  const { WHITESPACE_CHARS } = require("sucrase/dist/parser/util/whitespace.js");
  return `const notInName = ${JSON.stringify([...WHITESPACE_CHARS, 0x2028, 0x2029])};
export const IS_IDENTIFIER_CHAR = new Uint8Array(65536).fill(1, 128);
for (let c = 0; c < 128; c++) IS_IDENTIFIER_CHAR[c] = /[A-Za-z0-9_$]/.test(String.fromCharCode(c)) ? 1 : 0;
for (const c of notInName) IS_IDENTIFIER_CHAR[c] = 0;
export const IS_IDENTIFIER_START = IS_IDENTIFIER_CHAR.slice().fill(0, 48, 58);`;
}

const LEAN = {
  "/sucrase/dist/esm/parser/plugins/flow.js": flowPlugin,
  "/sucrase/dist/esm/parser/tokenizer/readWordTree.js": wordTree,
  "/sucrase/dist/esm/parser/util/identifier.js": identifierTables,
  "/sucrase/dist/esm/Options.js": "export function validateOptions() {}",
  "/sucrase/dist/esm/computeSourceMap.js": 'export default function computeSourceMap() { throw new Error("no source maps in the sandbox"); }',
  "/sucrase/dist/esm/CJSImportProcessor.js": never("CJSImportProcessor"),
  "/sucrase/dist/esm/transformers/CJSImportTransformer.js": never("CJSImportTransformer"),
  "/sucrase/dist/esm/transformers/FlowTransformer.js": never("FlowTransformer"),
  "/sucrase/dist/esm/transformers/JestHoistTransformer.js": never("JestHoistTransformer"),
  "/sucrase/dist/esm/transformers/ReactHotLoaderTransformer.js": never("ReactHotLoaderTransformer"),
  // Modern syntax is left as it is (the frame's engine runs it): these three are never built.
  "/sucrase/dist/esm/transformers/OptionalChainingNullishTransformer.js": never("OptionalChainingNullishTransformer"),
  "/sucrase/dist/esm/transformers/NumericSeparatorTransformer.js": never("NumericSeparatorTransformer"),
  "/sucrase/dist/esm/transformers/OptionalCatchBindingTransformer.js": never("OptionalCatchBindingTransformer"),
};
const leanTransformer = {
  name: "tervala-sandbox-lean-transformer",
  load(id) {
    const lean = Object.entries(LEAN).find(([end]) => id.endsWith(end))?.[1];
    return typeof lean === "function" ? lean(id) : (lean ?? null);
  },
};

// Every character beyond ASCII written as its escape (the runtime has them only in strings,
// regular expressions and comments, where the escape means the same): an all-ASCII text stays
// one byte per character in the frame's parser and in the script engine.
export const asciiOnly = (code) => code.replace(/[^\0-\x7f]/g, (c) => "\\u" + c.charCodeAt(0).toString(16).padStart(4, "0"));

/** The runtime's script text: minified, production React, no module syntax. */
export async function buildRuntimeText() {
  const result = await build({
    configFile: false,
    plugins: [noNestedRuntime, leanTransformer],
    logLevel: "error",
    mode: "production",
    define: { "process.env.NODE_ENV": JSON.stringify("production") },
    oxc: { jsx: { runtime: "automatic", development: false } },
    build: {
      write: false,
      minify: true,
      target: "es2022",
      lib: { entry, formats: ["iife"], name: "TervalaSandbox", fileName: () => "runtime.js" },
      rolldownOptions: {
        output: { codeSplitting: false },
        // The front end's own modules do nothing when imported: what the runtime does not use
        // (the card bodies beside the gauge, the map, the Markdown renderer) stays out of the frame.
        treeshake: { moduleSideEffects: (id) => id === entry || !id.startsWith(frontend) || id.includes("/node_modules/") },
      },
    },
  });
  const outputs = (Array.isArray(result) ? result : [result]).flatMap((r) => ("output" in r ? r.output : []));
  const chunk = outputs.find((o) => o.type === "chunk");
  if (!chunk) throw new Error("sandbox runtime: the build gave no script");
  return asciiOnly(chunk.code);
}

/** @returns {import("vite").Plugin} */
export function sandboxRuntime() {
  let text = null;
  return {
    name: "tervala-sandbox-runtime",
    resolveId: (source) => (source === ID ? RESOLVED : null),
    async load(id) {
      if (id !== RESOLVED) return null;
      text ??= buildRuntimeText();
      return `export default ${JSON.stringify(await text)};`;
    },
    // In the dev server a change to the runtime's sources rebuilds its text.
    watchChange(id) {
      if (id.startsWith(folder)) text = null;
    },
  };
}
