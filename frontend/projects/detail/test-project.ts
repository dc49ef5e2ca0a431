// A small project answer for the page's component tests, and a fetch stub that answers by route.
import { vi } from "vitest";
import { saveConnection, setActive } from "../../core/connections/connection-store";

export const BASE = "http://127.0.0.1:7241";

export const topology = {
  groups: [{ name: "网站", resource_ids: ["r1"], traffic_metric: "cdn.traffic_mb" }],
  links: [],
};

export function projectAnswer(id = "p1", extra: Record<string, unknown> = {}) {
  return {
    summary: {
      project: { id, name: "技能市场", description: "技能包商店", tags: ["生产", "核心"] },
      status: "warn",
      resources: [{ id: "r1", kind: "cdn", name: "static.example.cn", provider: "cloudflare", projectIds: [id] }],
      collectors: [
        { id: "c1", name: "CDN", resourceId: "r1", type: "http", status: "ok" },
        { id: "c2", name: "API", resourceId: "r1", type: "http", status: "down" },
      ],
      tasks24h: { total: 14, success: 11 },
      openAlerts: 0,
      lastActivity: { at: new Date().toISOString(), text: "构建完成" },
    },
    board: [
      { id: "wt", type: "resources", title: "架构", config: { topology } },
      { id: "w1", type: "stat", title: "访问量", size: "xl", pinned: false, config: { unit: "次" }, data: { value: 12 } },
      { id: "w2", type: "markdown", title: "说明", pinned: true, config: { text: "备注" } },
    ],
    collectors: [],
    servers: [],
    alerts: [],
    rules: [],
    actions: [],
    metrics: [],
    ingestUrl: "",
    ...extra,
  };
}

export type Answer = unknown | Error | Promise<unknown>;
export type Route = (method: string, path: string, body: unknown) => Answer;

export interface Sent {
  method: string;
  path: string;
  body: unknown;
  signal?: AbortSignal;
}

/** An error a route can answer with: the status and the server's `error` text. */
export class Failure extends Error {
  constructor(
    readonly status: number,
    message: string,
  ) {
    super(message);
  }
}

/** Signs in to a stub server: `route` answers each request (undefined: 404); every request is recorded. */
export function stubServer(route: Route): Sent[] {
  localStorage.clear();
  setActive(saveConnection("测试", BASE, "tvk").id);
  const sent: Sent[] = [];
  vi.stubGlobal(
    "fetch",
    vi.fn(async (url: string, init: RequestInit = {}) => {
      const path = url.slice(BASE.length);
      const method = init.method ?? "GET";
      const body = typeof init.body === "string" ? JSON.parse(init.body) : undefined;
      sent.push({ method, path, body, signal: init.signal ?? undefined });
      const aborted = new Promise<never>((_, reject) => init.signal?.addEventListener("abort", () => reject(new DOMException("aborted", "AbortError"))));
      const answer = await Promise.race([route(method, path, body), aborted]);
      if (answer === undefined) return new Response(JSON.stringify({ error: "没有 " + path }), { status: 404 });
      if (answer instanceof Failure) return new Response(JSON.stringify({ error: answer.message }), { status: answer.status });
      return new Response(JSON.stringify(answer));
    }),
  );
  return sent;
}
