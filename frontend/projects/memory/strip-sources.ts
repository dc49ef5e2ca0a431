const OPEN = "<!-- source:";
const CLOSE = "-->";

/**
 * The memory without its import markers: every comment from "<!-- source:" to the nearest "-->"
 * goes; one that is never closed takes the rest of the text with it. Each search starts where the
 * last one stopped, so the work stays linear in the text's length however many openers it holds
 * (a lazy regular expression rescans to the end from every unclosed opener).
 */
export function stripSourceComments(text: string): string {
  const parts: string[] = [];
  let at = 0;
  for (;;) {
    const start = text.indexOf(OPEN, at);
    if (start < 0) break;
    parts.push(text.slice(at, start));
    const end = text.indexOf(CLOSE, start + OPEN.length);
    if (end < 0) return parts.join("");
    at = end + CLOSE.length;
  }
  parts.push(text.slice(at));
  return parts.join("");
}
