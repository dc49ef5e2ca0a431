import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { render } from "@testing-library/react";
import type { ReactNode } from "react";
import { vi } from "vitest";
import { saveConnection, setActive } from "../../core/connections/connection-store";

const BASE = "http://127.0.0.1:7241";

/** An answer by path and query ("/api/collectors/c1/history?range=24h"); an Error answers 500 with its message. */
export type Answers = Record<string, unknown | ((body: unknown) => unknown)>;

export interface FakeServer {
  /** Every request as "METHOD path", in order. */
  calls: string[];
  /** Bodies of the writes, in order. */
  bodies: unknown[];
}

/** Signs in to a fake server whose answers come from the table; an unlisted path answers 404. */
export function fakeServer(answers: Answers): FakeServer {
  localStorage.clear();
  setActive(saveConnection("测试", BASE, "tvk").id);
  const server: FakeServer = { calls: [], bodies: [] };
  vi.stubGlobal(
    "fetch",
    vi.fn(async (url: string, init: RequestInit = {}) => {
      const path = url.slice(BASE.length);
      const method = init.method ?? "GET";
      server.calls.push(`${method} ${path}`);
      const body = init.body ? JSON.parse(String(init.body)) : undefined;
      if (body !== undefined) server.bodies.push(body);
      if (!Object.hasOwn(answers, path)) return new Response(JSON.stringify({ error: "没有 " + path }), { status: 404 });
      const entry = answers[path];
      const answer = typeof entry === "function" ? entry(body) : entry;
      if (answer instanceof Error) return new Response(JSON.stringify({ error: answer.message }), { status: 500 });
      return new Response(JSON.stringify(answer));
    }),
  );
  return server;
}

/** Renders with a fresh query cache that does not retry. */
export function renderWithQueries(ui: ReactNode) {
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  return { client, ...render(<QueryClientProvider client={client}>{ui}</QueryClientProvider>) };
}

/** Text and attribute values of a rendered tree that would show a broken figure. */
export function brokenTexts(root: Element): string[] {
  const found: string[] = [];
  const bad = /NaN|undefined|null|\[object/;
  if (bad.test(root.textContent ?? "")) found.push(root.textContent ?? "");
  for (const el of root.querySelectorAll("*")) {
    for (const a of el.attributes) if (bad.test(a.value)) found.push(`${el.tagName.toLowerCase()}[${a.name}=${a.value}]`);
  }
  return found;
}

/** jsdom lays nothing out: every element measures `width` px, so the charts draw. */
export function fakeLayoutWidth(width: number): void {
  vi.spyOn(HTMLElement.prototype, "getBoundingClientRect").mockImplementation(
    () => ({ x: 0, y: 0, left: 0, top: 0, width, height: 190, right: width, bottom: 190 }) as DOMRect,
  );
}
