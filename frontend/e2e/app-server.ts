import { createServer, type ServerResponse } from "node:http";
import type { AddressInfo } from "node:net";
import { resolve } from "node:path";
import { distDir, serveFile } from "./static-server";

export interface ApiCall {
  method: string;
  path: string;
  body: string;
}

/** Answers one API call of the page's own origin; returning false leaves it to the default 404. */
export type ApiHandler = (call: ApiCall, res: ServerResponse) => boolean;

export interface AppServer {
  url: string;
  /** Every call under /api/ on this origin, in order. */
  calls: ApiCall[];
  setApi(handler: ApiHandler | null): void;
  close(): Promise<void>;
}

/**
 * The built front end served the way a Tervala server serves it, with the server's own API on
 * the same origin (the login exchange of a direct link is same-origin only).
 */
export async function serveApp(root = distDir): Promise<AppServer> {
  const base = resolve(root);
  const calls: ApiCall[] = [];
  let api: ApiHandler | null = null;
  const server = createServer((req, res) => {
    const url = new URL(req.url ?? "/", "http://x");
    if (!url.pathname.startsWith("/api/")) return serveFile(base, req, res);
    const parts: Buffer[] = [];
    req.on("data", (p: Buffer) => parts.push(p));
    req.on("end", () => {
      const call = { method: req.method ?? "", path: url.pathname + url.search, body: Buffer.concat(parts).toString("utf8") };
      calls.push(call);
      if (api?.(call, res)) return;
      res.writeHead(404, { "Content-Type": "application/json" }).end(JSON.stringify({ error: "not found" }));
    });
  });
  await new Promise<void>((ok) => server.listen(0, "127.0.0.1", ok));
  const { port } = server.address() as AddressInfo;
  return {
    url: `http://127.0.0.1:${port}`,
    calls,
    setApi: (handler) => void (api = handler),
    close: () =>
      new Promise<void>((ok) => {
        server.closeAllConnections();
        server.close(() => ok());
      }),
  };
}

export function sendJson(res: ServerResponse, body: unknown, status = 200): true {
  res.writeHead(status, { "Content-Type": "application/json" }).end(JSON.stringify(body));
  return true;
}
