import { describe, expect, it } from "vitest";
import { alertPath, cleanNotice, pageRoute, plainText } from "./notice";

describe("alert notice routes", () => {
  it.each([
    [undefined, "/alerts"],
    ["p1", "/projects/p1/alerts"],
    ["a/b?c#d", "/projects/a%2Fb%3Fc%23d/alerts"],
    ["../..", "/projects/..%2F../alerts"],
  ])("project %s → %s", (id, path) => expect(alertPath(id)).toBe(path));

  it.each([
    ["/alerts", "/alerts"],
    ["/projects/p%2F1/alerts?x=1#y", "/projects/p%2F1/alerts?x=1#y"],
    ["//evil.example", "/alerts"],
    ["/\\evil.example", "/alerts"],
    ["javascript:alert(1)", "/alerts"],
    ["https://evil.example/", "/alerts"],
    ["/a b", "/alerts"],
    ["/a\nb", "/alerts"],
    ["", "/alerts"],
    ["/" + "a".repeat(3000), "/alerts"],
  ])("%s opens %s", (path, route) => expect(pageRoute(path)).toBe(route));
});

describe("plain notice text", () => {
  it.each<[string, string, number, boolean, string]>([
    ["markup stays text", "<b>CPU</b> &amp;", 120, false, "<b>CPU</b> &amp;"],
    ["controls become spaces", "a\u0007b\u001b[31mc\u0085d", 120, false, "a b [31mc d"],
    ["a title keeps no line break", "one\ntwo", 120, false, "one two"],
    ["a body keeps its line breaks", "one\r\ntwo", 400, true, "one\ntwo"],
    ["reordering marks", "evil\u202egpj.exe", 120, false, "evil gpj.exe"],
    ["at the limit whole", "xxxxx", 5, false, "xxxxx"],
    ["over it cut with an ellipsis", "xxxxxx", 5, false, "xxxx…"],
    ["a pair counts once and is never split", "🔥🔥🔥", 2, false, "🔥…"],
  ])("%s", (_name, text, max, newlines, out) => expect(plainText(text, max, newlines)).toBe(out));

  it("cuts a megabyte to the limits", () => {
    const huge = "告警🔥<i>".repeat(150_000);
    const clean = cleanNotice({ title: huge, body: huge, tag: huge, path: "javascript:alert(1)" });
    expect([...clean.title]).toHaveLength(120);
    expect([...clean.body]).toHaveLength(400);
    expect(clean.path).toBe("/alerts");
  });
});
