import { normaliseAddress } from "./normalise-address";

// "ftp://host" must not become "http://ftp://host", which parses (as the host "ftp"): an address
// that names a scheme of its own keeps it, so only http and https addresses qualify.
const OWN_SCHEME = /^[a-z][a-z0-9+.-]*:\/\//i;

/** Normalises a typed address, except one that already names a scheme other than http(s). */
export function normaliseTypedAddress(text: string): string {
  const trimmed = text.trim();
  return OWN_SCHEME.test(trimmed) && !/^https?:\/\//i.test(trimmed) ? trimmed : normaliseAddress(text);
}

export interface DecodedCode {
  url: string;
  token: string;
  /** Empty when the code carries no name. */
  name: string;
}

export const CODE_PREFIX = "tv1:";

function base64UrlBytes(text: string): Uint8Array {
  let b64 = text.replace(/-/g, "+").replace(/_/g, "/");
  while (b64.length % 4 !== 0) b64 += "=";
  const binary = atob(b64); // throws on anything that is not base64
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

/**
 * Decodes a connection code: "tv1:" and the base64url of a JSON object with the server address
 * `u`, the key `t` and an optional name `n`. Any failure on the way gives null.
 */
export function decodeConnectionCode(text: string): DecodedCode | null {
  const trimmed = text.trim();
  if (!trimmed.startsWith(CODE_PREFIX)) return null;
  // A code copied from a narrow terminal may arrive wrapped over several lines.
  const payload = trimmed.slice(CODE_PREFIX.length).replace(/\s+/g, "");
  let fields: unknown;
  try {
    fields = JSON.parse(new TextDecoder("utf-8", { fatal: true }).decode(base64UrlBytes(payload)));
  } catch {
    return null;
  }
  if (typeof fields !== "object" || fields === null || Array.isArray(fields)) return null;
  const { u, t, n } = fields as Record<string, unknown>;
  if (typeof u !== "string" || u === "" || typeof t !== "string" || t.trim() === "") return null;
  return { url: normaliseTypedAddress(u), token: t.trim(), name: typeof n === "string" ? n : "" };
}

/** Makes a code from its parts (what a server's "tervala info" prints). */
export function encodeConnectionCode(fields: { u: string; t: string; n?: string }): string {
  const bytes = new TextEncoder().encode(JSON.stringify(fields));
  let binary = "";
  for (const b of bytes) binary += String.fromCharCode(b);
  return CODE_PREFIX + btoa(binary).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
}

/**
 * An address qualifies when it parses as an http or https URL without a user name or password.
 * Returns the parsed URL, or null.
 */
export function qualifyingAddress(address: string): URL | null {
  let url: URL;
  try {
    url = new URL(address);
  } catch {
    return null;
  }
  if (url.protocol !== "http:" && url.protocol !== "https:") return null;
  if (url.username !== "" || url.password !== "") return null;
  return url;
}
