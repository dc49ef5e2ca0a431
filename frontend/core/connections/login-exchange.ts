import { WEB_TOKEN_PREFIX } from "../config";
import { saveConnection, setActive } from "./connection-store";

/** The page address after a direct link that could not be used. */
export const LOGIN_FAILED_PATH = "/connect?login=failed";

const TICKET = /^[0-9a-f]{48}$/;

export interface LoginEnvironment {
  location: Pick<Location, "pathname" | "hash" | "origin" | "hostname">;
  replaceAddress(path: string): void;
  fetch: typeof fetch;
  nowMs(): number;
}

const browserEnvironment = (): LoginEnvironment => ({
  location: window.location,
  replaceAddress: (path) => window.history.replaceState(null, "", path),
  fetch: (input, init) => window.fetch(input, init),
  nowMs: () => Date.now(),
});

interface Grant {
  token: string;
  name: string;
  expiresAt: number;
}

async function exchange(env: LoginEnvironment, ticket: string): Promise<Grant | null> {
  if (!TICKET.test(ticket)) return null;
  let answer: unknown;
  try {
    const response = await env.fetch(env.location.origin + "/api/login/exchange", {
      method: "POST",
      headers: { "Content-Type": "application/json" },
      body: JSON.stringify({ ticket }),
      mode: "same-origin",
      cache: "no-store",
      redirect: "error", // a redirected exchange is not the server's own answer
      credentials: "same-origin",
    });
    if (!response.ok) return null;
    answer = JSON.parse(await response.text());
  } catch {
    return null;
  }
  if (typeof answer !== "object" || answer === null) return null;
  const { token, name, expiresAt } = answer as Record<string, unknown>;
  if (typeof token !== "string" || !token.startsWith(WEB_TOKEN_PREFIX)) return null;
  if (typeof expiresAt !== "number" || !Number.isSafeInteger(expiresAt)) return null;
  // A token void on arrival would save a connection that can never be entered.
  if (expiresAt * 1000 <= env.nowMs()) return null;
  return { token, name: typeof name === "string" ? name : "", expiresAt };
}

/**
 * Signs the page in from a direct link ("/connect#login=" and a ticket) before anything is drawn.
 * The ticket leaves the address bar and the history at once; the outcome is either the new
 * connection active at "/", or "/connect?login=failed". Does nothing on any other address.
 */
export async function runLoginExchange(env: LoginEnvironment = browserEnvironment()): Promise<void> {
  const { pathname, hash } = env.location;
  if (pathname !== "/connect" || !hash.startsWith("#login=")) return;
  const ticket = hash.slice("#login=".length);
  env.replaceAddress("/connect");

  const grant = await exchange(env, ticket);
  if (!grant) {
    env.replaceAddress(LOGIN_FAILED_PATH);
    return;
  }
  try {
    const saved = saveConnection(grant.name || env.location.hostname, env.location.origin, grant.token, grant.expiresAt);
    setActive(saved.id);
  } catch {
    env.replaceAddress(LOGIN_FAILED_PATH); // storage refused the connection
    return;
  }
  env.replaceAddress("/");
}
