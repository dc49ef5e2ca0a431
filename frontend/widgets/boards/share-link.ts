/**
 * An access address usable in a link: http or https only. Anything else (javascript:, data:)
 * would run or show script through "查看看板" and every embed of the board.
 */
export function webOrigin(address: string): string | null {
  const text = address.trim();
  if (text === "") return null;
  let url: URL;
  try {
    url = new URL(text);
  } catch {
    return null;
  }
  if (url.protocol !== "http:" && url.protocol !== "https:") return null;
  return text.replace(/\/+$/, "");
}

export interface LinkPlace {
  /** The active connection's server address; empty for the demo. */
  serverUrl: string;
  demo: boolean;
  /** The page's own origin. */
  pageOrigin: string;
}

/**
 * The share link: the board's access address, else the server's, else the page's own origin,
 * followed by the server's share path. The demo's boards live in this page, so its own origin.
 * Null while the board is not shared (no path).
 */
export function shareLink(board: { origin: string; path: string }, place: LinkPlace): string | null {
  // The path comes from the server: only a path of the access address, never text that would
  // carry the link to another host ("@other.example", ".other.example").
  if (!board.path.startsWith("/")) return null;
  const base = place.demo ? place.pageOrigin : (webOrigin(board.origin) ?? webOrigin(place.serverUrl) ?? place.pageOrigin);
  return base.replace(/\/+$/, "") + board.path;
}

/** The markup that embeds the board into another site, with the link written out in full. */
export function embedCode(link: string): string {
  const src = new URL(link).href.replace(/"/g, "%22");
  return `<iframe src="${src}" title="项目监控" width="100%" height="960" referrerpolicy="no-referrer" style="border:0"></iframe>`;
}
