/**
 * The last answers of recent reads, by connection and path. A poll that brings back the very
 * same text gets the same decoded object again: nothing is parsed, and the cache's comparison of
 * old and new data ends at once, which is most of what an unchanged 60 s refresh of a large
 * overview would cost.
 */
const LIMIT = 16;
const recent = new Map<string, { text: string; answer: unknown }>();
// The text each decoded answer (or cached data equal to one) was read from.
const sourceText = new WeakMap<object, string>();

const isObject = (value: unknown): value is object => typeof value === "object" && value !== null;

/** The text an answer was decoded from, when it came through here. */
export function textOf(answer: unknown): string | undefined {
  return isObject(answer) ? sourceText.get(answer) : undefined;
}

/** Records that `data` holds exactly what `text` decodes to (the cache's shared copy of it). */
export function markText(data: unknown, text: string): void {
  if (isObject(data)) sourceText.set(data, text);
}

export function reuseUnchanged(key: string, text: string, decode: (text: string) => unknown): unknown {
  const last = recent.get(key);
  recent.delete(key); // re-inserted last: the map's order is the order of use
  if (last && last.text === text) {
    recent.set(key, last);
    return last.answer;
  }
  const answer = decode(text);
  markText(answer, text);
  recent.set(key, { text, answer });
  if (recent.size > LIMIT) recent.delete(recent.keys().next().value as string);
  return answer;
}

/** Forgets every answer (a switch of connection, tests). */
export function forgetAnswers(): void {
  recent.clear();
}
