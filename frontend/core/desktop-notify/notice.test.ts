import { describe, expect, it } from "vitest";
import { alertPath, pageRoute } from "./notice";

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
