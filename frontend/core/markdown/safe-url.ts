// Which link and image addresses of Markdown text survive. Replies and widget texts come from a
// server and a language model, so an address is outside input: only a few schemes are kept.

const SAFE_SCHEME = /^(https?|ircs?|mailto|xmpp)$/i;
const SCHEME = /^([a-zA-Z][a-zA-Z0-9+.-]*):/;

/**
 * The address as the browser would read it when it is relative or uses http, https, irc, ircs,
 * mailto or xmpp; "" for any other scheme. Like the browser, this ignores tabs and line breaks
 * anywhere and control characters and spaces at the ends, so "java\tscript:" is still caught.
 * A protocol-relative "//host" (or "/\host", which browsers read the same) leaves the page's own
 * server, so it is emptied too.
 */
export function safeUrl(value: string): string {
  // eslint-disable-next-line no-control-regex
  const url = value.replace(/[\t\n\r]/g, "").replace(/^[\u0000-\u0020]+|[\u0000-\u0020]+$/g, "");
  if (/^[\\/]{2}/.test(url)) return "";
  const scheme = SCHEME.exec(url);
  if (scheme && !SAFE_SCHEME.test(scheme[1])) return "";
  return url;
}
