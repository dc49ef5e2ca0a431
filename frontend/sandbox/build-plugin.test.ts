// @vitest-environment node
import { createRequire } from "node:module";
import { describe, expect, it } from "vitest";
import { asciiOnly, identifierTables, wordTree } from "./build-plugin.mjs";

const require = createRequire(import.meta.url);

/** Runs a module text of the build and returns what it exports under `name`. */
function evaluate(moduleText: string, name: string): unknown {
  return new Function(`${moduleText.replace(/^export /gm, "")}\nreturn ${name};`)();
}

describe("runtime build", () => {
  it("rebuilds the transformer's keyword tree entry for entry", () => {
    const { READ_WORD_TREE: original } = require("sucrase/dist/parser/tokenizer/readWordTree.js") as { READ_WORD_TREE: Int32Array };
    const rebuilt = evaluate(wordTree(), "READ_WORD_TREE");
    expect(rebuilt).toBeInstanceOf(Int32Array);
    expect(Array.from(rebuilt as Int32Array)).toEqual(Array.from(original));
    // the compact form is the point: far shorter than one expression per entry
    expect(wordTree().length).toBeLessThan(original.length);
  });

  it("rebuilds the transformer's identifier tables entry for entry", () => {
    const original = require("sucrase/dist/parser/util/identifier.js") as Record<string, Uint8Array>;
    for (const name of ["IS_IDENTIFIER_CHAR", "IS_IDENTIFIER_START"]) {
      const rebuilt = evaluate(identifierTables(), name) as Uint8Array;
      expect(rebuilt).toBeInstanceOf(Uint8Array);
      expect(rebuilt.length).toBe(original[name].length);
      // compared as one text each: a list of 65536 numbers would make a slow diff
      expect(Buffer.from(rebuilt).toString("hex")).toBe(Buffer.from(original[name]).toString("hex"));
    }
  });

  it("writes the runtime in ASCII with the same strings, patterns and templates", () => {
    const source = 'const s = "组件编译失败：\\u00a0é"; const r = /[—…]+/u; const t = `合计 ${1} 😀`; return [s, r.test("——"), r.test("-"), t];';
    const ascii = asciiOnly(source);
    expect(ascii).toMatch(/^[\0-\x7f]*$/);
    expect(new Function(ascii)()).toEqual(new Function(source)());
  });
});
