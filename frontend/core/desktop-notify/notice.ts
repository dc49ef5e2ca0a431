/** What a desktop notification of an alert says, and where a click on it leads. */
export interface AlertNotice {
  title: string;
  body: string;
  /** The alert's id: a repeat of the same alert replaces its notification. */
  tag: string;
  path: string;
}

export const ALERTS_ROUTE = "/alerts";

/** The alerts of the project the alert names, or the alert centre. */
export function alertPath(projectId: string | undefined): string {
  return projectId === undefined ? ALERTS_ROUTE : `/projects/${encodeURIComponent(projectId)}/alerts`;
}

/** A route of the page root ("/…", not "//…", no backslash or blank), else the alert centre. */
export function pageRoute(path: string): string {
  return /^\/(?![/\\])[^\\\s]*$/.test(path) && path.length <= 2048 ? path : ALERTS_ROUTE;
}

export const TITLE_LIMIT = 120;
export const BODY_LIMIT = 400;

// C0 and C1 controls, line and paragraph separators, and the marks that reorder text around them.
function unsafe(ch: string): boolean {
  const c = ch.codePointAt(0) ?? 0;
  return (
    c < 0x20 ||
    (c >= 0x7f && c <= 0x9f) ||
    c === 0x2028 ||
    c === 0x2029 ||
    (c >= 0x202a && c <= 0x202e) ||
    (c >= 0x2066 && c <= 0x2069) ||
    c === 0x200e ||
    c === 0x200f ||
    c === 0x061c
  );
}

/**
 * Plain text of at most `max` characters (code points, so no pair is split): control and
 * reordering characters become spaces (line feeds stay with `keepNewlines`), and a longer
 * text is cut with "…" as its last character.
 */
export function plainText(text: string, max: number, keepNewlines = false): string {
  let out = "";
  let count = 0;
  let last = "";
  for (const ch of text) {
    if (keepNewlines && ch === "\r") continue;
    const clean = keepNewlines && ch === "\n" ? ch : unsafe(ch) ? " " : ch;
    if (count === max) return out.slice(0, out.length - last.length) + "…";
    out += clean;
    last = clean;
    count++;
  }
  return out;
}

/** The notice as it may be shown: plain text, cut, with a route of the page root. */
export function cleanNotice(notice: AlertNotice): AlertNotice {
  return {
    title: plainText(notice.title, TITLE_LIMIT),
    body: plainText(notice.body, BODY_LIMIT, true),
    tag: plainText(notice.tag, 256),
    path: pageRoute(notice.path),
  };
}
