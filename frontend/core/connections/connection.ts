/** One saved server, or the built-in demo. */
export interface Connection {
  /** "demo" for the demo; otherwise 8 lower-case letters and digits. */
  id: string;
  name: string;
  /** Base address without a trailing slash; may carry a path. */
  url: string;
  /** Connection key or web token; empty for the demo. */
  token: string;
  kind: "server" | "demo";
  /** Seconds since 1970 after which a web token is void. */
  expiresAt?: number;
}

export const CONNECTIONS_KEY = "tv.connections";
export const ACTIVE_KEY = "tv.active";
export const DEMO_ID = "demo";

/** The demo is a fixed record and never stored in the list. */
export const demoConnection: Readonly<Connection> = Object.freeze({
  id: DEMO_ID,
  name: "演示数据",
  url: "demo://",
  token: "",
  kind: "demo",
});

export function isDemo(connection: Connection | null | undefined): boolean {
  return connection?.kind === "demo";
}
