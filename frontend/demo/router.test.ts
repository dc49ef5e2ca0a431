import { describe, expect, it } from "vitest";
import { matchPattern, parsePath, route, type Route } from "./router";

describe("parsePath", () => {
  it.each([
    ["/api/alerts?status=open&count=1", ["api", "alerts"], { status: "open", count: "1" }],
    ["/api/projects/prj%20a/", ["api", "projects", "prj a"], {}],
    ["/api/metrics?metric=a&metric=b&range=", ["api", "metrics"], { metric: "a", range: "" }],
    ["/api/x/%E0%A4%A", ["api", "x", "%E0%A4%A"], {}],
  ])("%s", (path, segments, query) => {
    expect(parsePath(path)).toEqual({ segments, query });
  });
});

describe("matchPattern", () => {
  it.each([
    ["api/projects/:p", ["api", "projects", "x"], { p: "x" }],
    ["api/projects/:p", ["api", "projects", "x", "live"], null],
    ["api/projects/:p", ["api", "projects"], null],
    ["api/channels/*", ["api", "channels"], {}],
    ["api/channels/*", ["api", "channels", "c", "test"], {}],
    ["api/boards/overview", ["api", "boards", "p1"], null],
  ])("%s against %j", (pattern, segments, expected) => {
    expect(matchPattern(pattern, segments)).toEqual(expected);
  });
});

describe("route", () => {
  const routes: Route[] = [
    { method: "POST", pattern: "api/w/:id", when: (c) => c.body.type === "ranking", answer: () => "ranking" },
    { method: "WRITE", pattern: "api/w/:id", answer: (c) => `write ${c.params.id}` },
    { method: "GET", pattern: "api/w/:id", answer: (c) => `read ${c.params.id}` },
  ];
  const ask = (method: string, body: Record<string, unknown> = {}, segments = ["api", "w", "7"]) =>
    route(routes, { method, segments, query: {}, body, now: 0 }, (c) => `fallback ${c.method}`);

  it.each([
    ["the first fitting rule with its condition", "POST", { type: "ranking" }, "ranking"],
    ["a later rule when the condition fails", "POST", { type: "chart" }, "write 7"],
    ["any method but GET as a write", "DELETE", {}, "write 7"],
    ["a read", "GET", {}, "read 7"],
  ])("answers with %s", (_name, method, body, expected) => {
    expect(ask(method, body)).toBe(expected);
  });

  it("falls back when nothing fits", () => {
    expect(ask("GET", {}, ["api", "nope"])).toBe("fallback GET");
  });
});
