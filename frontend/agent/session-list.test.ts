import { describe, expect, it } from "vitest";
import { listPath, readPath, streamPath } from "./agent-api";
import { appendPage, byActivity, emptyListText, listedTitle, mergeFirstPage, shownSessions, sizeText } from "./session-list";
import type { SessionSummary } from "./types";

const s = (id: string, updatedAt = "", title = ""): SessionSummary => ({ id, projectId: "", title, updatedAt });

describe("session list", () => {
  it("orders by activity, newest first; unreadable times last in their order", () => {
    const list = [s("a", "2026-01-01T00:00:00Z"), s("b", "bad"), s("c", "2026-03-01T00:00:00Z"), s("d")];
    expect(byActivity(list).map((x) => x.id)).toEqual(["c", "a", "b", "d"]);
  });

  it("a first page goes in front of what is held, earlier pages stay", () => {
    const held = [s("a"), s("b"), s("c")];
    expect(mergeFirstPage(held, [s("c", "2026-02-01T00:00:00Z"), s("n", "2026-03-01T00:00:00Z")]).map((x) => x.id)).toEqual(["n", "c", "a", "b"]);
  });

  it("a next page adds only new entries", () => {
    expect(appendPage([s("a"), s("b")], [s("b"), s("c")]).map((x) => x.id)).toEqual(["a", "b", "c"]);
  });

  it.each<[string, SessionSummary[] | null, string, string[]]>([
    ["no search: all held", null, "", ["a", "b", "c"]],
    ["local filter by title, any case, untitled as 新会话", null, " 新会 ", ["b"]],
    ["local filter by title", null, "DOCKER", ["a"]],
    ["search results win", [s("z")], "docker", ["z"]],
  ])("%s", (_name, results, search, shown) => {
    const held = [s("a", "", "扫描 Docker"), s("b"), s("c", "", "负载")];
    expect(shownSessions(held, results, search).map((x) => x.id)).toEqual(shown);
  });

  it.each<[string, string | null, string, string]>([
    ["a title given by the server replaces the untitled one", "b", "", "磁盘满了吗"],
    ["a title renamed elsewhere replaces the held one", "b", "旧标题", "磁盘满了吗"],
    ["an untitled entry keeps the held title", "c", "负载", "负载"],
    ["a session the list does not name keeps it", "x", "负载", "负载"],
    ["no selection keeps it", null, "", ""],
  ])("the head's title: %s", (_name, selected, held, title) => {
    expect(listedTitle([s("a", "", "别的"), s("b", "", "磁盘满了吗"), s("c")], selected, held)).toBe(title);
  });

  it.each<[Partial<SessionSummary>, string]>([
    [{ turns: 3, items: 9 }, "3 轮对话"],
    [{ items: 9 }, "9 条消息"],
    [{}, ""],
  ])("size of %o reads %s", (fields, text) => {
    expect(sizeText({ ...s("a"), ...fields })).toBe(text);
  });

  it("empty texts", () => {
    expect(emptyListText("  ")).toBe("还没有历史会话");
    expect(emptyListText("x")).toBe("没有匹配的会话");
  });
});

describe("request paths", () => {
  it.each<[string, string]>([
    [listPath(""), "/api/agent/sessions?project=&limit=12"],
    [listPath("p 1&x"), "/api/agent/sessions?project=p%201%26x&limit=12"],
    [listPath("p1", { q: "磁盘" }), "/api/agent/sessions?project=p1&limit=12&q=%E7%A3%81%E7%9B%98"],
    [listPath("p1", { before: "s/9", q: "" }), "/api/agent/sessions?project=p1&limit=12&before=s%2F9&q="],
    [readPath("a/../b"), "/api/agent/sessions/a%2F..%2Fb?turns=6"],
    [readPath("s1", "i?1"), "/api/agent/sessions/s1?turns=6&before=i%3F1"],
    [streamPath("s#1"), "/api/agent/sessions/s%231/stream"],
  ])("%s", (path, expected) => {
    expect(path).toBe(expected);
  });
});
