import { afterEach, describe, expect, it, vi } from "vitest";
import { checkIdentity } from "./identity";

type Reply = Response | Error;

/** Answers /api/ping and /api/settings from a table; records each call. */
function serve(ping: Reply, settings: Reply = new Response("{}")) {
  const calls: { url: string; init: RequestInit }[] = [];
  vi.stubGlobal(
    "fetch",
    vi.fn((url: string, init: RequestInit = {}) => {
      calls.push({ url, init });
      const reply = url.endsWith("/api/ping") ? ping : settings;
      return reply instanceof Error ? Promise.reject(reply) : Promise.resolve(reply);
    }),
  );
  return calls;
}

const identity = '{"app":"tervala","name":"香港运维机","version":"2.4.0"}';
const json = (body: string, status = 200) => new Response(body, { status, headers: { "Content-Type": "application/json" } });

afterEach(() => vi.unstubAllGlobals());

describe("checkIdentity", () => {
  it("returns the server's name and version; the ping goes keyless past the cache", async () => {
    const calls = serve(json(identity));
    await expect(checkIdentity("http://10.0.0.8:7241", "tvk_k")).resolves.toEqual({ name: "香港运维机", version: "2.4.0" });
    expect(calls.map((c) => c.url)).toEqual(["http://10.0.0.8:7241/api/ping", "http://10.0.0.8:7241/api/settings"]);
    expect(new Headers(calls[0].init.headers).has("Authorization")).toBe(false);
    expect(calls[0].init.cache).toBe("no-store");
    expect(new Headers(calls[1].init.headers).get("Authorization")).toBe("Bearer tvk_k");
  });

  it.each<[string, Reply, Reply | undefined, string, number]>([
    ["ping unreachable", new TypeError("Failed to fetch"), undefined, "无法连接服务器，请检查地址、端口与网络。", 0],
    ["ping not 2xx", new Response("", { status: 503 }), undefined, "服务端返回 HTTP 503", 503],
    ["ping not JSON", new Response("<html>nginx</html>"), undefined, "该地址不是 Tervala 服务端", 200],
    ["ping of another app", json('{"app":"grafana","name":"x"}'), undefined, "该地址不是 Tervala 服务端", 200],
    ["ping JSON but not an object", json("null"), undefined, "该地址不是 Tervala 服务端", 200],
    ["key refused", json(identity), json('{"error":"unauthorized"}', 401), "密钥不正确", 401],
    ["settings fail otherwise", json(identity), json('{"error":"boom"}', 500), "HTTP 500", 500],
    ["settings unreachable", json(identity), new TypeError("Failed to fetch"), "Failed to fetch", 0],
  ])("%s", async (_name, ping, settings, message, status) => {
    const calls = serve(ping, settings);
    await expect(checkIdentity("http://h:1", "k")).rejects.toMatchObject({ name: "RequestError", message, status });
    // A refused ping must not go on to send the key anywhere.
    if (settings === undefined) expect(calls).toHaveLength(1);
  });
});
