// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { activeConnection, readConnections } from "./connection-store";
import { LOGIN_FAILED_PATH, runLoginExchange, type LoginEnvironment } from "./login-exchange";

const NOW = 1_780_000_000_000;
const TICKET = "0123456789abcdef0123456789abcdef0123456789abcdef";

function env(hash: string, answer: () => Promise<Response>, pathname = "/connect") {
  const addresses: string[] = [];
  const fetch = vi.fn((_input: RequestInfo | URL, _init?: RequestInit) => answer());
  const e: LoginEnvironment = {
    location: { pathname, hash, origin: "https://ops.example.com:7241", hostname: "ops.example.com" },
    replaceAddress: (path) => addresses.push(path),
    fetch: fetch as unknown as typeof globalThis.fetch,
    nowMs: () => NOW,
  };
  return { e, addresses, fetch };
}

const json =
  (body: unknown, status = 200) =>
  () =>
    Promise.resolve(new Response(JSON.stringify(body), { status }));
const grant = { token: "tvw_granted", name: "生产集群", expiresAt: NOW / 1000 + 86_400 };

beforeEach(() => localStorage.clear());
afterEach(() => localStorage.clear());

describe("login exchange", () => {
  it("saves and activates the page's own server, then leaves for /", async () => {
    const { e, addresses, fetch } = env("#login=" + TICKET, json(grant));
    await runLoginExchange(e);

    expect(addresses).toEqual(["/connect", "/"]);
    const [url, init] = fetch.mock.calls[0];
    expect(url).toBe("https://ops.example.com:7241/api/login/exchange");
    expect(init).toMatchObject({ method: "POST", mode: "same-origin", cache: "no-store", redirect: "error" });
    expect(JSON.parse(String(init?.body))).toEqual({ ticket: TICKET });
    expect(activeConnection(NOW)).toMatchObject({
      name: "生产集群",
      url: "https://ops.example.com:7241",
      token: "tvw_granted",
      kind: "server",
      expiresAt: grant.expiresAt,
    });
  });

  it("names the connection after the host when the server gives no name", async () => {
    const { e } = env("#login=" + TICKET, json({ ...grant, name: "" }));
    await runLoginExchange(e);
    expect(activeConnection(NOW)?.name).toBe("ops.example.com");
  });

  it.each([
    ["47 digits", "#login=" + TICKET.slice(1)],
    ["49 digits", "#login=" + TICKET + "0"],
    ["capital letters", "#login=" + TICKET.toUpperCase()],
    ["a letter past f", "#login=" + TICKET.slice(1) + "g"],
    ["an empty ticket", "#login="],
  ])("ends at the failure page without any request for %s", async (_name, hash) => {
    const { e, addresses, fetch } = env(hash, json(grant));
    await runLoginExchange(e);
    expect(fetch).not.toHaveBeenCalled();
    expect(addresses).toEqual(["/connect", LOGIN_FAILED_PATH]);
    expect(readConnections(NOW)).toEqual([]);
  });

  it.each([
    ["a 403", json({ error: "ticket used" }, 403)],
    ["a network failure", () => Promise.reject(new TypeError("Failed to fetch"))],
    ["a redirect (fetch refuses it)", () => Promise.reject(new TypeError("redirect mode is error"))],
    ["an answer that is not JSON", () => Promise.resolve(new Response("<html>"))],
    ["a token without the web-token prefix", json({ ...grant, token: "tvk_key" })],
    ["a token that is not text", json({ ...grant, token: 42 })],
    ["expiresAt as text", json({ ...grant, expiresAt: String(grant.expiresAt) })],
    ["a fractional expiresAt", json({ ...grant, expiresAt: grant.expiresAt + 0.5 })],
    ["an expiresAt past the exact range", json({ ...grant, expiresAt: 2 ** 53 })],
    ["a token already expired", json({ ...grant, expiresAt: NOW / 1000 })],
    ["a JSON null", json(null)],
  ])("fails on %s and saves nothing", async (_name, answer) => {
    const { e, addresses } = env("#login=" + TICKET, answer);
    await runLoginExchange(e);
    expect(addresses).toEqual(["/connect", LOGIN_FAILED_PATH]);
    expect(readConnections(NOW)).toEqual([]);
    expect(activeConnection(NOW)).toBeNull();
  });

  it.each([
    ["another path", "/", "#login=" + TICKET],
    ["another fragment", "/connect", "#token=" + TICKET],
    ["no fragment", "/connect", ""],
  ])("leaves %s alone", async (_name, pathname, hash) => {
    const { e, addresses, fetch } = env(hash, json(grant), pathname);
    await runLoginExchange(e);
    expect(addresses).toEqual([]);
    expect(fetch).not.toHaveBeenCalled();
  });
});
