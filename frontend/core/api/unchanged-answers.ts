/**
 * The last answers of recent reads, by connection and path. A poll that brings back the very
 * same text gets the same decoded object again: nothing is parsed, and the cache's comparison of
 * old and new data ends at once, which is most of what an unchanged 60 s refresh of a large
 * overview would cost.
 */
const LIMIT = 16;
const recent = new Map<string, { text: string; answer: unknown }>();

export function reuseUnchanged(key: string, text: string, decode: (text: string) => unknown): unknown {
  const last = recent.get(key);
  recent.delete(key); // re-inserted last: the map's order is the order of use
  if (last && last.text === text) {
    recent.set(key, last);
    return last.answer;
  }
  const answer = decode(text);
  recent.set(key, { text, answer });
  if (recent.size > LIMIT) recent.delete(recent.keys().next().value as string);
  return answer;
}

/** Forgets every answer (a switch of connection, tests). */
export function forgetAnswers(): void {
  recent.clear();
}
