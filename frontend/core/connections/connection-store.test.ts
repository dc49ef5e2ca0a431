// @vitest-environment jsdom
import { QueryClient } from "@tanstack/react-query";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { activeConnection, CONNECTION_EVENT, readConnections, removeConnection, saveConnection, setActive, switchTo } from "./connection-store";
import { reuseUnchanged } from "../api/unchanged-answers";
import { normaliseAddress } from "./normalise-address";

const stored = () => JSON.parse(localStorage.getItem("tv.connections") ?? "null");

beforeEach(() => localStorage.clear());
afterEach(() => vi.restoreAllMocks());

describe("normaliseAddress", () => {
  it.each([
    ["  10.0.0.8:7241/  ", "http://10.0.0.8:7241"],
    ["https://ops.example.cn:7241///", "https://ops.example.cn:7241"],
    ["HTTP://Box:6001", "HTTP://Box:6001"],
    ["HttpS://box/tervala/", "HttpS://box/tervala"],
    ["box.lan/sub/path", "http://box.lan/sub/path"],
    ["   ", ""],
    ["///", ""],
  ])("%j → %j", (input, expected) => {
    expect(normaliseAddress(input)).toBe(expected);
  });
});

describe("saving and reading", () => {
  it("gives a new server an 8-character id and appends it", () => {
    const a = saveConnection("甲", "http://a:1", "k1");
    const b = saveConnection("乙", "http://b:1", "k2");
    expect(a.id).toMatch(/^[a-z0-9]{8}$/);
    expect(b.id).not.toBe(a.id);
    expect(readConnections().map((c) => c.name)).toEqual(["甲", "乙"]);
    expect(a).toEqual({ id: a.id, name: "甲", url: "http://a:1", token: "k1", kind: "server" });
  });

  it("draws the id's characters evenly from the random bytes, skipping those of 252 and above", () => {
    const bytes = [252, 253, 254, 255, 0, 1, 35, 36, 251, 71, 10, 20, 30, 100, 200, 250];
    vi.spyOn(crypto, "getRandomValues").mockImplementation((array) => {
      (array as Uint8Array).set(bytes);
      return array;
    });
    expect(saveConnection("甲", "http://a:1", "k1").id).toBe("ab9a99ku");
  });

  it("saving the same url again keeps the id, replaces name and token and moves it to the end", () => {
    const a = saveConnection("甲", "http://a:1", "k1");
    saveConnection("乙", "http://b:1", "k2");
    setActive(a.id);
    const again = saveConnection("甲 新", "http://a:1", "k1-rotated");
    expect(again.id).toBe(a.id);
    expect(stored().map((c: { name: string }) => c.name)).toEqual(["乙", "甲 新"]);
    expect(activeConnection()?.token).toBe("k1-rotated");
  });

  it("leaves expired web tokens out without rewriting storage", () => {
    const now = 1_700_000_000_000;
    saveConnection("过期", "http://old:1", "web_x", now / 1000 - 1);
    saveConnection("正好到期", "http://edge:1", "web_y", now / 1000);
    saveConnection("有效", "http://new:1", "web_z", now / 1000 + 60);
    saveConnection("密钥", "http://key:1", "tvk");
    expect(readConnections(now).map((c) => c.name)).toEqual(["有效", "密钥"]);
    expect(stored()).toHaveLength(4);
  });

  it.each([
    ["missing", null],
    ["not JSON", "{broken"],
    ["not an array", '{"id":"x"}'],
  ])("an unreadable list (%s) reads as empty", (_name, raw) => {
    if (raw !== null) localStorage.setItem("tv.connections", raw);
    expect(readConnections()).toEqual([]);
  });

  it("skips damaged entries and keeps the intact ones", () => {
    // Each damaged record lacks just one of the fields a request needs.
    localStorage.setItem(
      "tv.connections",
      JSON.stringify([
        null,
        7,
        { id: "ok000001", name: "好", url: "http://ok:1", token: "k", kind: "server" },
        { name: "x" },
        { name: "无地址", id: "nourl001", token: "k" },
        { name: "无密钥", id: "notok001", url: "http://a:1", token: 5 },
        { name: "无编号", url: "http://b:1", token: "k" },
      ]),
    );
    expect(readConnections().map((c) => c.id)).toEqual(["ok000001"]);
  });

  it.each<[string, () => void]>([
    [
      "its reads throw",
      () =>
        vi.spyOn(Storage.prototype, "getItem").mockImplementation(() => {
          throw new DOMException("denied", "SecurityError");
        }),
    ],
    [
      "the page may not reach it",
      () =>
        vi.spyOn(globalThis, "localStorage", "get").mockImplementation(() => {
          throw new DOMException("denied", "SecurityError");
        }),
    ],
  ])("reads as empty, and saves without throwing, when storage is blocked: %s", (_name, block) => {
    block();
    expect(readConnections()).toEqual([]);
    expect(activeConnection()).toBeNull();
    expect(() => setActive(saveConnection("甲", "http://a:1", "k").id)).not.toThrow();
  });
});

describe("active connection", () => {
  it.each<[string, () => void, string | null]>([
    ["none stored", () => undefined, null],
    ["the demo", () => setActive("demo"), "demo"],
    ["a saved server", () => setActive(saveConnection("甲", "http://a:1", "k").id), "server"],
    ["an unknown id", () => setActive("zzzzzzzz"), null],
    ["an expired web token", () => setActive(saveConnection("甲", "http://a:1", "w", 1).id), null],
  ])("%s", (_name, arrange, kind) => {
    arrange();
    expect(activeConnection()?.kind ?? null).toBe(kind);
  });

  it("the demo is a fixed record, never stored in the list", () => {
    setActive("demo");
    expect(activeConnection()).toEqual({ id: "demo", name: "演示数据", url: "demo://", token: "", kind: "demo" });
    expect(readConnections()).toEqual([]);
  });

  it("removing the active connection clears it, its cache, and tells the root; removing another leaves all", () => {
    const a = saveConnection("甲", "http://a:1", "k1");
    const b = saveConnection("乙", "http://b:1", "k2");
    setActive(a.id);
    const client = new QueryClient();
    client.setQueryData(["overview"], { from: "甲" });
    const told = vi.fn();
    window.addEventListener(CONNECTION_EVENT, told);

    removeConnection(b.id, client);
    expect(activeConnection()?.id).toBe(a.id);
    expect(client.getQueryData(["overview"])).toEqual({ from: "甲" });
    expect(told).not.toHaveBeenCalled();

    removeConnection(a.id, client);
    expect(localStorage.getItem("tv.active")).toBeNull();
    expect(readConnections()).toEqual([]);
    expect(client.getQueryData(["overview"])).toBeUndefined();
    expect(told).toHaveBeenCalledTimes(1);
    window.removeEventListener(CONNECTION_EVENT, told);
  });
});

describe("removeConnection and the kept answers", () => {
  it.each([
    ["the active one", true],
    ["another one", false],
  ])("removing %s forgets its kept answers and keeps the others'", (_name, removeActive) => {
    const a = saveConnection("甲", "http://a:1", "k1");
    const b = saveConnection("乙", "http://b:1", "k2");
    setActive(removeActive ? a.id : b.id);
    const bytes = new TextEncoder().encode('{"n":1}');
    const read = (id: string) => reuseUnchanged(`${id} http://x /api/overview`, bytes, (raw) => JSON.parse(new TextDecoder().decode(raw)));
    const first = { a: read(a.id), b: read(b.id) };
    removeConnection(a.id, new QueryClient());
    // A kept answer comes back as the same object; a forgotten one is decoded anew.
    expect(read(a.id)).not.toBe(first.a);
    if (!removeActive) expect(read(b.id)).toBe(first.b);
  });
});

describe("switchTo", () => {
  it("sets the connection, clears the cache, tells the root and replaces the page with /", () => {
    const a = saveConnection("甲", "http://a:1", "k1");
    const client = new QueryClient();
    client.setQueryData(["overview"], { kpi: { openAlerts: 3 } });
    const order: string[] = [];
    window.addEventListener(CONNECTION_EVENT, () => order.push("event:" + activeConnection()?.id + ":" + client.getQueryCache().getAll().length), {
      once: true,
    });
    const navigate = vi.fn((path: string, options: { replace: boolean }) => order.push(`go:${path}:${options.replace}`));
    switchTo(a.id, navigate, client);
    expect(order).toEqual([`event:${a.id}:0`, "go:/:true"]);
  });

  it("with none goes to /connect", () => {
    setActive("demo");
    const navigate = vi.fn();
    switchTo(null, navigate, new QueryClient());
    expect(activeConnection()).toBeNull();
    expect(navigate).toHaveBeenCalledWith("/connect", { replace: true });
  });
});
