import { describe, expect, it } from "vitest";
import { safeUrl } from "./safe-url";

describe("safeUrl", () => {
  it.each([
    ["https://example.com/a?b=c#d", "https://example.com/a?b=c#d"],
    ["HTTP://EXAMPLE.COM", "HTTP://EXAMPLE.COM"],
    ["mailto:ops@example.com", "mailto:ops@example.com"],
    ["irc://irc.example.net/ops", "irc://irc.example.net/ops"],
    ["ircs://irc.example.net/ops", "ircs://irc.example.net/ops"],
    ["xmpp:ops@example.com", "xmpp:ops@example.com"],
    ["/projects/p1", "/projects/p1"],
    ["docs/guide.md", "docs/guide.md"],
    ["#fn-1", "#fn-1"],
    ["?range=6h", "?range=6h"],
    // a colon after a slash or question mark is no scheme
    ["/a:b", "/a:b"],
    ["./javascript:alert(1)", "./javascript:alert(1)"],
    // spaces inside stay; all of those at the ends go, as the browser reads it
    ["/a b", "/a b"],
    ["  /a  ", "/a"],
    ["", ""],
  ])("keeps %j", (url, kept) => {
    expect(safeUrl(url)).toBe(kept);
  });

  it.each([
    "javascript:alert(1)",
    "JaVaScRiPt:alert(1)",
    "java\tscript:alert(1)",
    "java\nscript:alert(1)",
    " \u0001javascript:alert(1)",
    "vbscript:msgbox(1)",
    "data:text/html;base64,PHNjcmlwdD5hbGVydCgxKTwvc2NyaXB0Pg==",
    "data:image/png;base64,iVBORw0KGgo=",
    "file:///etc/passwd",
    "blob:https://example.com/uuid",
    "tervala:open",
    // a safe scheme's name inside another name is not that scheme
    "evilhttps:alert(1)",
    "https-evil:alert(1)",
    "mailtox:ops",
    // protocol-relative: another server, whatever the page's scheme
    "//evil.example/x",
    "/\\evil.example/x",
    "\\\\evil.example",
    "  //evil.example",
  ])("empties %j", (url) => {
    expect(safeUrl(url)).toBe("");
  });
});
