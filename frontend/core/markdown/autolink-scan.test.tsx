import { renderToStaticMarkup } from "react-dom/server";
import Markdown from "react-markdown";
import remarkGfm from "remark-gfm";
import { describe, expect, it } from "vitest";
import { skipBareLinkScan } from "./autolink-scan";

const html = (text: string, guardText?: string) =>
  renderToStaticMarkup(
    <Markdown remarkPlugins={guardText === undefined ? [remarkGfm] : [remarkGfm, [skipBareLinkScan, { text: guardText }]]}>{text}</Markdown>,
  );

describe("leaving out the bare-link pass", () => {
  it.each([
    ["a plain paragraph", "网关 **P95 延迟** 上升到 420 ms，来自 `/api/orders`。"],
    ["a table without addresses", "| 节点 | 状态 |\n|---|---|\n| web-1 | **偏高** |"],
    ["an address after CJK text", "见www.example.org。"],
    ["an upper-case address", "WWW.EXAMPLE.COM 与 HTTPS://EXAMPLE.COM/x"],
    ["an e-mail between CJK text", "联系ops@example.com吧"],
    ["an address spelt with a character reference", "&#119;ww.example.com"],
    ["an e-mail whose @ is a reference", "a&#64;b.com 或 a&commat;c.org"],
    ["an address in a table cell", "| 地址 |\n|---|\n| www.example.org |"],
    ["an escaped @", "ops\\@example.com"],
  ])("%s renders as with the pass", (_, text) => {
    expect(html(text, text)).toBe(html(text));
  });

  it("really leaves the pass out for a text that cannot need it", () => {
    // Told the text holds no candidate, the pass is gone: the reference-spelt address stays text.
    expect(html("&#119;ww.example.com")).toContain("<a href=");
    expect(html("&#119;ww.example.com", "plain")).not.toContain("<a href=");
  });
});
