/** What a share token names: a board of the demo backend or of the server that serves this page. */
export type TokenKind = "demo" | "server";

const SERVER_TOKEN = /^sb_[0-9a-f]{48}$/;
// A demo token names one share of this browser; a bare prefix names none.
const DEMO_TOKEN = /^demo_[A-Za-z0-9_-]+$/;

export const INVALID_LINK = "分享链接无效";

/** The kind of a share token, or null when it is malformed (then no request is made). */
export function tokenKind(token: string): TokenKind | null {
  if (DEMO_TOKEN.test(token)) return "demo";
  if (SERVER_TOKEN.test(token)) return "server";
  return null;
}

/** The token of an address fragment: everything after the first "#". */
export const tokenOfHash = (hash: string): string => hash.replace(/^#/, "");
