import { afterEach, describe, expect, it, vi } from "vitest";
import { setDemoLoader } from "../../core/api/demo-backend";
import { NOT_SHARED, readPublicStatus, READ_FAILED } from "./public-status";

const token = "sb_" + "ab".repeat(24);

function stubFetch(answer: () => Promise<Response>) {
  const calls: { url: string; init: RequestInit }[] = [];
  vi.stubGlobal("fetch", (url: string, init: RequestInit) => {
    calls.push({ url, init });
    return answer();
  });
  return calls;
}

afterEach(() => {
  vi.unstubAllGlobals();
  setDemoLoader(null);
});

describe("readPublicStatus", () => {
  it("posts the token to this origin without credentials, referrer, cache or redirects, and without a key", async () => {
    const calls = stubFetch(async () => Response.json({ title: "看板" }));
    await expect(readPublicStatus(token)).resolves.toEqual({ title: "看板" });
    expect(calls).toHaveLength(1);
    const [{ url, init }] = calls;
    expect(url).toBe("/api/public/status");
    expect(init).toMatchObject({
      method: "POST",
      credentials: "omit",
      mode: "same-origin",
      redirect: "error",
      cache: "no-store",
      referrerPolicy: "no-referrer",
    });
    expect(init.headers).toEqual({ "Content-Type": "application/json" });
    expect(JSON.parse(String(init.body))).toEqual({ token });
  });

  it.each([
    ["a missing board", async () => new Response(JSON.stringify({ error: "<b>gone</b>" }), { status: 404 }), NOT_SHARED],
    ["a server failure", async () => new Response(JSON.stringify({ error: "boom" }), { status: 502 }), READ_FAILED],
    ["a refused connection or a redirect", () => Promise.reject(new TypeError("Failed to fetch")), READ_FAILED],
    ["a body that is not JSON", async () => new Response("<html>proxy</html>", { status: 200 }), READ_FAILED],
  ])("%s reads as its own message, never the server's text", async (_name, answer, message) => {
    stubFetch(answer);
    await expect(readPublicStatus(token)).rejects.toThrow(message);
  });

  it.each(["sb_" + "AB".repeat(24), "demo_", token + "#x", "../api/projects"])("refuses %j before any request", async (bad) => {
    const calls = stubFetch(async () => Response.json({}));
    await expect(readPublicStatus(bad)).rejects.toThrow("分享链接无效");
    expect(calls).toHaveLength(0);
  });

  it("hands demo tokens to the demo backend and keeps its message", async () => {
    const calls = stubFetch(async () => Response.json({}));
    const seen: unknown[] = [];
    setDemoLoader(async () => ({
      demoRequest: async (method, path, body) => {
        seen.push([method, path, body]);
        if ((body as { token: string }).token === "demo_gone") throw new Error(NOT_SHARED);
        return { title: "演示" };
      },
      demoSubscribe: () => () => {},
    }));
    await expect(readPublicStatus("demo_sample")).resolves.toEqual({ title: "演示" });
    await expect(readPublicStatus("demo_gone")).rejects.toThrow(NOT_SHARED);
    expect(seen).toEqual([
      ["POST", "/api/public/status", { token: "demo_sample" }],
      ["POST", "/api/public/status", { token: "demo_gone" }],
    ]);
    expect(calls).toHaveLength(0);
  });
});
