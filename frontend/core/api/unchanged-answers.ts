/**
 * The last answers of recent reads, by connection and path. A poll that brings back the very
 * same bytes gets the same decoded object again: nothing is decoded to text or parsed, and the
 * cache's comparison of old and new data ends at once. For a large overview, turning its bytes
 * into text alone costs more than comparing them with the last bytes.
 */
const LIMIT = 16;
const recent = new Map<string, { bytes: Uint8Array; answer: unknown }>();
// The bytes each decoded answer (or cached data equal to one) was read from.
const sourceBytes = new WeakMap<object, Uint8Array>();

const isObject = (value: unknown): value is object => typeof value === "object" && value !== null;

/** Whether two byte strings are equal; compared a word at a time where both allow it. */
export function sameBytes(a: Uint8Array, b: Uint8Array): boolean {
  if (a === b) return true;
  if (a.length !== b.length) return false;
  let i = 0;
  if (a.byteOffset % 4 === 0 && b.byteOffset % 4 === 0) {
    const words = a.length >> 2;
    const wa = new Int32Array(a.buffer, a.byteOffset, words);
    const wb = new Int32Array(b.buffer, b.byteOffset, words);
    for (let w = 0; w < words; w++) if (wa[w] !== wb[w]) return false;
    i = words << 2;
  }
  for (; i < a.length; i++) if (a[i] !== b[i]) return false;
  return true;
}

/** Whether `a` and `b` are answers decoded from equal bytes (so equal data). */
export function sameSource(a: unknown, b: unknown): boolean {
  const from = isObject(a) ? sourceBytes.get(a) : undefined;
  const to = isObject(b) ? sourceBytes.get(b) : undefined;
  return from !== undefined && to !== undefined && sameBytes(from, to);
}

/** Records that `data` holds exactly what `source`'s bytes decode to (the cache's shared copy of it). */
export function markSameSource(data: unknown, source: unknown): void {
  const bytes = isObject(source) ? sourceBytes.get(source) : undefined;
  if (bytes && isObject(data)) sourceBytes.set(data, bytes);
}

export function reuseUnchanged(key: string, bytes: Uint8Array, decode: (bytes: Uint8Array) => unknown): unknown {
  const last = recent.get(key);
  recent.delete(key); // re-inserted last: the map's order is the order of use
  if (last && sameBytes(last.bytes, bytes)) {
    recent.set(key, last);
    return last.answer;
  }
  const answer = decode(bytes);
  if (isObject(answer)) sourceBytes.set(answer, bytes);
  recent.set(key, { bytes, answer });
  if (recent.size > LIMIT) recent.delete(recent.keys().next().value as string);
  return answer;
}

/** Forgets every answer (a switch of connection, tests), or those of one connection id. */
export function forgetAnswers(connectionId?: string): void {
  if (connectionId === undefined) return recent.clear();
  for (const key of [...recent.keys()]) if (key.startsWith(connectionId + " ")) recent.delete(key);
}
