import { pinyinInitial } from "./pinyin";

// Fuzzy ranking of the palette's entries: the query's letters must appear in order in the label
// (or its keywords); a letter scores more at the start of a word and right after the previous
// one, and a Chinese character also answers to its pinyin initial. The best placement of the
// letters is found by a small table over label × query, so "kb" prefers the "K" and "B" that
// start 看板's syllables over scattered letters elsewhere.

export interface Rankable {
  label: string;
  keywords?: readonly string[];
}

export interface Ranked<T> {
  entry: T;
  score: number;
  /** Where the query's letters matched the label: [start, end) offsets into the label string. */
  marks: [number, number][];
}

interface Prepared {
  /** The label's characters (code points), lower-cased; -1 for one that lower-cases to several. */
  codes: Int32Array;
  /** Each character's pinyin initial (a code point), or -1. */
  initials: Int32Array;
  /** What matching each character itself is worth (more at a word start). */
  gains: Float64Array;
  /** Each character's offset in the label string, and the label's length last. */
  offsets: Int32Array;
}

const SEPARATOR = /[\s·・\-_/.:,，、。：;；()（）[\]【】「」《》<>"'“”|#@]/;
const HAN = /[\u3400-\u4dbf\u4e00-\u9fff\uf900-\ufaff]/;

const LETTER = 1;
const WORD_START = 4;
const CONSECUTIVE = 3;
const PINYIN = 2;
const PREFIX = 2;
const LATE = 0.05;
const NONE = -Infinity;
// A letter matched through a character's pinyin initial: always a word start (each syllable is one).
const PINYIN_GAIN = LETTER + WORD_START + PINYIN;

const prepared = new Map<string, Prepared>();
// The table of placements, reused from one label to the next: a keystroke ranks thousands.
let bestBuffer = new Float64Array(4096);
let fromBuffer = new Int32Array(4096);

function prepare(label: string): Prepared {
  const known = prepared.get(label);
  if (known) return known;
  const chars = Array.from(label);
  const n = chars.length;
  const codes = new Int32Array(n);
  const initials = new Int32Array(n);
  const gains = new Float64Array(n);
  const offsets = new Int32Array(n + 1);
  let offset = 0;
  let prev = "";
  for (let i = 0; i < n; i++) {
    const raw = chars[i];
    const lower = raw.toLowerCase();
    const han = HAN.test(raw);
    const initial = han ? pinyinInitial(raw) : "";
    codes[i] = lower.length === raw.length || [...lower].length === 1 ? lower.codePointAt(0)! : -1;
    initials[i] = initial === "" ? -1 : initial.charCodeAt(0);
    const wordStart =
      prev === "" ||
      SEPARATOR.test(prev) ||
      (han && !HAN.test(prev)) ||
      (!han && HAN.test(prev)) ||
      (raw !== lower && prev === prev.toLowerCase() && prev !== prev.toUpperCase()) ||
      (/\d/.test(raw) && !/\d/.test(prev));
    gains[i] = LETTER + (wordStart ? WORD_START : 0);
    offsets[i] = offset;
    offset += raw.length;
    prev = raw;
  }
  offsets[n] = offset;
  const result = { codes, initials, gains, offsets };
  if (prepared.size > 50_000) prepared.clear();
  prepared.set(label, result);
  return result;
}

/** Prepares labels ahead of the first keystroke (the palette does it while it waits for one). */
export function prepareLabels(labels: Iterable<string>): void {
  for (const label of labels) prepare(label);
}

/** The query as matched: lower case, spaces left out, split into characters. */
export function queryLetters(query: string): string[] {
  return Array.from(query.toLowerCase().replace(/\s+/g, ""));
}

const codesOf = (letters: readonly string[]) => Int32Array.from(letters, (l) => l.codePointAt(0)!);

/**
 * The best score of the letters `q` in a prepared label, or -Infinity when they do not all
 * appear in order. The placements stay in the shared table until the next call, for `placement`.
 */
function score(q: Int32Array, p: Prepared): number {
  const m = q.length;
  const { codes, initials, gains } = p;
  const n = codes.length;
  if (m === 0) return 0;
  if (n < m) return NONE;
  // A quick no before the full table: every letter after the previous one.
  for (let j = 0, i = 0; j < m; j++, i++) {
    const code = q[j];
    while (i < n && codes[i] !== code && initials[i] !== code) i++;
    if (i === n) return NONE;
  }
  if (bestBuffer.length < m * n) {
    bestBuffer = new Float64Array(m * n * 2);
    fromBuffer = new Int32Array(m * n * 2);
  }
  const best = bestBuffer;
  const from = fromBuffer;
  let code = q[0];
  for (let i = 0; i < n; i++) {
    const g = codes[i] === code ? gains[i] : initials[i] === code ? PINYIN_GAIN : NONE;
    best[i] = g === NONE ? NONE : g + (i === 0 ? PREFIX : 0) - i * LATE;
  }
  for (let j = 1; j < m; j++) {
    // The best placement of the previous letter strictly before i - 1, kept as i moves right.
    let runBest = NONE;
    let runAt = -1;
    const row = j * n;
    const prevRow = row - n;
    code = q[j];
    // Cells before j cannot hold the j-th letter; each cell of the row is written, so no stale value is read.
    for (let i = 0; i < j; i++) best[row + i] = NONE;
    for (let i = j; i < n; i++) {
      if (i >= 2 && best[prevRow + i - 2] > runBest) {
        runBest = best[prevRow + i - 2];
        runAt = i - 2;
      }
      const g = codes[i] === code ? gains[i] : initials[i] === code ? PINYIN_GAIN : NONE;
      const before = best[prevRow + i - 1];
      if (g === NONE) best[row + i] = NONE;
      else if (before !== NONE && before + CONSECUTIVE >= runBest) {
        best[row + i] = g + (before + CONSECUTIVE);
        from[row + i] = i - 1;
      } else if (runBest !== NONE) {
        best[row + i] = g + runBest;
        from[row + i] = runAt;
      } else best[row + i] = NONE;
    }
  }
  let result = NONE;
  const last = (m - 1) * n;
  for (let i = m - 1; i < n; i++) if (best[last + i] > result) result = best[last + i];
  return result;
}

/** The matched character positions of the best placement `score` just found for `m` letters. */
function placement(m: number, p: Prepared): number[] {
  const n = p.codes.length;
  const last = (m - 1) * n;
  let end = -1;
  let top = NONE;
  for (let i = m - 1; i < n; i++) {
    if (bestBuffer[last + i] > top) {
      top = bestBuffer[last + i];
      end = i;
    }
  }
  const at = new Array<number>(m);
  for (let j = m - 1, i = end; j >= 0; j--) {
    at[j] = i;
    i = fromBuffer[j * n + i];
  }
  return at;
}

/** The best score of `letters` in `label` with the matched character positions, or null when they do not all appear in order. */
export function matchLabel(letters: readonly string[], label: string): { score: number; at: number[] } | null {
  const p = prepare(label);
  const found = score(codesOf(letters), p);
  if (found === NONE) return null;
  return { score: found, at: letters.length === 0 ? [] : placement(letters.length, p) };
}

/** Joins matched character positions into [start, end) ranges of the label string. */
function marksOf(p: Prepared, at: readonly number[]): [number, number][] {
  const marks: [number, number][] = [];
  for (const i of at) {
    const start = p.offsets[i];
    const end = p.offsets[i + 1];
    const lastMark = marks[marks.length - 1];
    if (lastMark && lastMark[1] === start) lastMark[1] = end;
    else marks.push([start, end]);
  }
  return marks;
}

// A match through a keyword counts for less than one in the label, and shows no marks.
const KEYWORD_WEIGHT = 0.8;

/** The entries that match `query`, best first (ties keep their order), at most `limit`. */
export function rankEntries<T extends Rankable>(query: string, entries: readonly T[], limit = 50): Ranked<T>[] {
  return rankWithPool(query, entries, limit).ranked;
}

interface Candidate<T> {
  entry: T;
  score: number;
  /** The label, when the match is in it (and so has marks). */
  label: Prepared | null;
}

/**
 * As rankEntries, also giving every entry that matched (in the entries' order): a longer query
 * can only match among those, so the next keystroke ranks that pool instead of every entry.
 */
export function rankWithPool<T extends Rankable>(query: string, entries: readonly T[], limit = 50): { ranked: Ranked<T>[]; pool: T[] } {
  const letters = queryLetters(query);
  const q = codesOf(letters);
  const pool: T[] = [];
  // The best `limit` so far, best first; a later entry passes an earlier one only with a higher score.
  const top: Candidate<T>[] = [];
  for (const entry of entries) {
    const label = prepare(entry.label);
    let found = score(q, label);
    const inLabel = found !== NONE;
    // Keywords count only for entries whose label does not match.
    if (!inLabel)
      for (const keyword of entry.keywords ?? []) {
        const inKeyword = score(q, prepare(keyword));
        if (inKeyword !== NONE && inKeyword * KEYWORD_WEIGHT > found) found = inKeyword * KEYWORD_WEIGHT;
      }
    if (found === NONE) continue;
    pool.push(entry);
    if (limit <= 0 || (top.length === limit && found <= top[limit - 1].score)) continue;
    let lo = 0;
    let hi = top.length;
    while (lo < hi) {
      const mid = (lo + hi) >> 1;
      if (top[mid].score >= found) lo = mid + 1;
      else hi = mid;
    }
    top.splice(lo, 0, { entry, score: found, label: inLabel ? label : null });
    if (top.length > limit) top.pop();
  }
  // Marks only for what is shown: its placement is found again.
  const ranked = top.map(({ entry, score: s, label }) => {
    if (!label || q.length === 0) return { entry, score: s, marks: [] };
    score(q, label);
    return { entry, score: s, marks: marksOf(label, placement(q.length, label)) };
  });
  return { ranked, pool };
}
