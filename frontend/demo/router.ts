/** "WRITE" is any method but GET; no method means any. */
export type RouteMethod = "GET" | "POST" | "PATCH" | "DELETE" | "WRITE";

export interface RouteContext {
  method: string;
  /** The path proper, "api" first. */
  segments: string[];
  params: Record<string, string>;
  query: Record<string, string>;
  body: Record<string, unknown>;
  now: number;
  /** The same moment in milliseconds, for answers that change within a second. */
  nowMs?: number;
}

export interface Route {
  method?: RouteMethod;
  /** Segments joined by "/"; ":name" takes one segment, a final "*" any rest (also none). */
  pattern: string;
  when?: (ctx: RouteContext) => boolean;
  answer: (ctx: RouteContext) => unknown;
}

function decode(segment: string): string {
  try {
    return decodeURIComponent(segment);
  } catch {
    return segment;
  }
}

export interface ParsedPath {
  segments: string[];
  query: Record<string, string>;
}

/** Splits at "?" into the path proper and its query keys (the first value of each key). */
export function parsePath(path: string): ParsedPath {
  const at = path.indexOf("?");
  const proper = at < 0 ? path : path.slice(0, at);
  const query: Record<string, string> = {};
  if (at >= 0) {
    for (const [key, value] of new URLSearchParams(path.slice(at + 1))) if (!(key in query)) query[key] = value;
  }
  return { segments: proper.split("/").filter(Boolean).map(decode), query };
}

function methodFits(wanted: RouteMethod | undefined, method: string): boolean {
  if (!wanted) return true;
  if (wanted === "WRITE") return method !== "GET";
  return wanted === method;
}

/** The params of `segments` under `pattern`, or null when it does not fit. */
export function matchPattern(pattern: string, segments: readonly string[]): Record<string, string> | null {
  const parts = pattern.split("/").filter(Boolean);
  const rest = parts[parts.length - 1] === "*";
  if (rest) parts.pop();
  if (rest ? segments.length < parts.length : segments.length !== parts.length) return null;
  const params: Record<string, string> = {};
  for (let i = 0; i < parts.length; i++) {
    if (parts[i].startsWith(":")) params[parts[i].slice(1)] = segments[i];
    else if (parts[i] !== segments[i]) return null;
  }
  return params;
}

/** The first route that fits answers. */
export function route(routes: readonly Route[], ctx: Omit<RouteContext, "params">, fallback: (ctx: RouteContext) => unknown): unknown {
  for (const r of routes) {
    if (!methodFits(r.method, ctx.method)) continue;
    const params = matchPattern(r.pattern, ctx.segments);
    if (!params) continue;
    const full = { ...ctx, params };
    if (r.when && !r.when(full)) continue;
    return r.answer(full);
  }
  return fallback({ ...ctx, params: {} });
}
