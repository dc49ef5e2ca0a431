import { describe, expect, it } from "vitest";
import { tokenKind, tokenOfHash } from "./token";

const hex48 = "0123456789abcdef".repeat(3);

describe("tokenKind", () => {
  it.each([
    ["sb_" + hex48, "server"],
    ["sb_" + hex48.toUpperCase(), null],
    ["sb_" + hex48.slice(0, 47), null],
    ["sb_" + hex48 + "a", null],
    ["SB_" + hex48, null],
    ["sb-" + hex48, null],
    ["sb_" + hex48.slice(0, 47) + "g", null],
    ["sb_" + hex48 + "#x", null],
    [" sb_" + hex48, null],
    ["sb_" + hex48 + "\n", null],
    ["demo_sample", "demo"],
    ["demo_itm_demo_12", "demo"],
    ["demo_", null],
    ["demo_sample#demo_other", null],
    ["demo_../x", null],
    ["DEMO_sample", null],
    ["", null],
  ])("%j is %s", (token, kind) => {
    expect(tokenKind(token)).toBe(kind);
  });

  it("takes everything after the first # as the token, a second # included", () => {
    expect(tokenOfHash("#sb_" + hex48 + "#x")).toBe("sb_" + hex48 + "#x");
    expect(tokenKind(tokenOfHash("#sb_" + hex48 + "#x"))).toBeNull();
    expect(tokenOfHash("")).toBe("");
  });
});
