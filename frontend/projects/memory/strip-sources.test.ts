import { describe, expect, it } from "vitest";
import { stripSourceComments } from "./strip-sources";

describe("stripSourceComments", () => {
  it.each([
    ["text without comments stays", "# 手册\n\n部署见下。", "# 手册\n\n部署见下。"],
    ["one comment goes", "a<!-- source: srv:/AGENTS.md -->b", "ab"],
    [
      "several comments go, the content between them stays",
      "<!-- source:a -->\n## 部署\n<!-- source:b -->\n## 规则\n<!-- source:c -->",
      "\n## 部署\n\n## 规则\n",
    ],
    ["a comment ends at the nearest closer", "x<!-- source:a --> y --> z", "x y --> z"],
    ["an unterminated comment removes to the end", "保留<!-- source: 未闭合\n## 不显示", "保留"],
    ["a closed then an unterminated one", "a<!-- source:1 -->b<!-- source:2 c", "ab"],
    ["the closer may follow the colon at once", "a<!-- source:-->b", "ab"],
    ["other comments stay", "a<!-- note -->b<!--source:x-->c", "a<!-- note -->b<!--source:x-->c"],
    ["the marker is matched exactly", "a<!-- Source:x -->b", "a<!-- Source:x -->b"],
    ["a closer before any opener stays", "--> a <!-- source:x -->", "--> a "],
    ["only comments leave nothing", "<!-- source:a --><!-- source:b -->", ""],
    ["empty text", "", ""],
  ])("%s", (_name, text, expected) => {
    expect(stripSourceComments(text)).toBe(expected);
  });

  it("strips 300 KB with many openers without rescanning (a lazy pattern would take minutes)", () => {
    // 20,000 unclosed openers: a search from each to the end would read 3 billion characters.
    const hostile = "x".repeat(1000) + "<!-- source:".repeat(20_000) + "y".repeat(60_000);
    expect(hostile.length).toBeGreaterThan(300_000);
    expect(stripSourceComments(hostile)).toBe("x".repeat(1000));
    // 2,000 closed comments between paragraphs keep every paragraph
    const paragraphs = Array.from({ length: 2000 }, (_, i) => `<!-- source: srv:/docs/${i}.md -->\n段落 ${i} ${"内容".repeat(60)}\n`).join("");
    const stripped = stripSourceComments(paragraphs);
    expect(stripped).not.toContain("<!--");
    expect(stripped.split("\n").filter((line) => line.startsWith("段落 "))).toHaveLength(2000);
  });
});
