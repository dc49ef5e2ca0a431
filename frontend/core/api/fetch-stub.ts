import { vi } from "vitest";
import { saveConnection, setActive } from "../connections/connection-store";

// For component tests: a signed-in server whose answers the test sets, reached through the
// request layer as the views reach it.

export interface StubCall {
  method: string;
  /** The path and query after the server address. */
  path: string;
  body: unknown;
}

/** An answer: a JSON body (status 200), or a status with the server's error text. */
export type StubAnswer = unknown | { status: number; error: string };

export interface StubServer {
  calls: StubCall[];
  /** Sets the answer to "METHOD /path?query" (or "METHOD /path" for any query). */
  answer(key: string, answer: StubAnswer): void;
}

const BASE = "http://127.0.0.1:7241";

/** Signs in to a stub server and routes `fetch` to it; undo with `vi.unstubAllGlobals()`. */
export function stubServer(answers: Record<string, StubAnswer> = {}): StubServer {
  localStorage.clear();
  setActive(saveConnection("测试", BASE, "tvk").id);
  const routes = new Map(Object.entries(answers));
  const calls: StubCall[] = [];
  vi.stubGlobal(
    "fetch",
    vi.fn(async (url: string, init: RequestInit = {}) => {
      const path = url.slice(BASE.length);
      const method = init.method ?? "GET";
      calls.push({ method, path, body: typeof init.body === "string" ? JSON.parse(init.body) : undefined });
      const key = `${method} ${path}`;
      const found = routes.has(key) ? routes.get(key) : routes.get(`${method} ${path.split("?")[0]}`);
      if (found === undefined) return new Response(JSON.stringify({ error: "not found: " + path }), { status: 404 });
      const failure = found as { status?: unknown; error?: unknown };
      if (typeof failure.status === "number" && typeof failure.error === "string") {
        return new Response(JSON.stringify({ error: failure.error }), { status: failure.status });
      }
      return new Response(JSON.stringify(found));
    }),
  );
  return { calls, answer: (key, answer) => void routes.set(key, answer) };
}
