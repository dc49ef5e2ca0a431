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

/** The query as matched: lower case, spaces left out, split into characters. */
export function queryLetters(query: string): string[] {
  return Array.from(query.toLowerCase().replace(/\s+/g, ""));
}

const codesOf = (letters: readonly string[]) => Int32Array.from(letters, (l) => l.codePointAt(0)!);

/**
 * A list's labels and keywords (its texts) read into flat arrays, one slot per character: a
 * keystroke walks a few thousand of them, and reading them in order from a few arrays keeps the
 * memory it touches small, where one small object per label had it wait on memory.
 */
interface TextIndex<T> {
  entries: readonly T[];
  /** Entry e's texts are firstText[e] (its label), then its keywords, up to firstText[e + 1]. */
  firstText: Int32Array;
  /** Text t's characters are firstChar[t] up to firstChar[t + 1]. */
  firstChar: Int32Array;
  codes: Int32Array;
  initials: Int32Array;
  gains: Float64Array;
}

/** The entries a query matched, by their place in the indexed list, in its order. */
export interface Pool<T> {
  index: TextIndex<T>;
  members: Int32Array;
}

const indexes = new WeakMap<readonly Rankable[], TextIndex<Rankable>>();

function indexOf<T extends Rankable>(entries: readonly T[]): TextIndex<T> {
  const known = indexes.get(entries) as TextIndex<T> | undefined;
  if (known) return known;
  const texts: Prepared[] = [];
  const firstText = new Int32Array(entries.length + 1);
  entries.forEach((entry, e) => {
    firstText[e] = texts.length;
    texts.push(prepare(entry.label));
    for (const keyword of entry.keywords ?? []) texts.push(prepare(keyword));
  });
  firstText[entries.length] = texts.length;
  const firstChar = new Int32Array(texts.length + 1);
  let chars = 0;
  texts.forEach((p, t) => {
    firstChar[t] = chars;
    chars += p.codes.length;
  });
  firstChar[texts.length] = chars;
  const codes = new Int32Array(chars);
  const initials = new Int32Array(chars);
  const gains = new Float64Array(chars);
  texts.forEach((p, t) => {
    codes.set(p.codes, firstChar[t]);
    initials.set(p.initials, firstChar[t]);
    gains.set(p.gains, firstChar[t]);
  });
  const index = { entries, firstText, firstChar, codes, initials, gains };
  indexes.set(entries, index);
  return index;
}

/** Reads a list's labels ahead of the first keystroke (the palette does it while it waits for one). */
export function prepareEntries(entries: readonly Rankable[]): void {
  indexOf(entries);
}

/**
 * The best score of the letters `q` in text t of the index, or -Infinity when they do not all
 * appear in order. The placements stay in the shared table until the next call, for `placement`.
 */
function score(q: Int32Array, ix: TextIndex<unknown>, t: number): number {
  const m = q.length;
  const { codes, initials, gains } = ix;
  const s = ix.firstChar[t];
  const n = ix.firstChar[t + 1] - s;
  if (m === 0) return 0;
  if (n < m) return NONE;
  // A quick no before the full table: every letter after the previous one.
  for (let j = 0, i = 0; j < m; j++, i++) {
    const code = q[j];
    while (i < n && codes[s + i] !== code && initials[s + i] !== code) i++;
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
    const g = codes[s + i] === code ? gains[s + i] : initials[s + i] === code ? PINYIN_GAIN : NONE;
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
      const g = codes[s + i] === code ? gains[s + i] : initials[s + i] === code ? PINYIN_GAIN : NONE;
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

/** The matched character positions of the best placement `score` just found for `m` letters in a text of `n` characters. */
function placement(m: number, n: number): number[] {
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

interface Candidate {
  entry: number;
  score: number;
  inLabel: boolean;
}

/**
 * As rankEntries, also giving every entry that matched (in the entries' order): a longer query
 * can only match among those, so the next keystroke ranks that pool instead of every entry.
 */
export function rankWithPool<T extends Rankable>(query: string, from: readonly T[] | Pool<T>, limit = 50): { ranked: Ranked<T>[]; pool: Pool<T> } {
  const index = "members" in from ? from.index : indexOf(from);
  const members = "members" in from ? from.members : null;
  const count = members ? members.length : index.entries.length;
  const q = codesOf(queryLetters(query));
  const { firstText } = index;
  const matched = new Int32Array(count);
  let size = 0;
  // The best `limit` so far, best first; a later entry passes an earlier one only with a higher score.
  const top: Candidate[] = [];
  for (let k = 0; k < count; k++) {
    const e = members ? members[k] : k;
    let found = score(q, index, firstText[e]);
    const inLabel = found !== NONE;
    // Keywords count only for entries whose label does not match.
    if (!inLabel)
      for (let t = firstText[e] + 1; t < firstText[e + 1]; t++) {
        const inKeyword = score(q, index, t);
        if (inKeyword !== NONE && inKeyword * KEYWORD_WEIGHT > found) found = inKeyword * KEYWORD_WEIGHT;
      }
    if (found === NONE) continue;
    matched[size++] = e;
    if (limit <= 0 || (top.length === limit && found <= top[limit - 1].score)) continue;
    let lo = 0;
    let hi = top.length;
    while (lo < hi) {
      const mid = (lo + hi) >> 1;
      if (top[mid].score >= found) lo = mid + 1;
      else hi = mid;
    }
    top.splice(lo, 0, { entry: e, score: found, inLabel });
    if (top.length > limit) top.pop();
  }
  // Marks only for what is shown: its placement is found again.
  const ranked = top.map(({ entry: e, score: s, inLabel }) => {
    const entry = index.entries[e];
    if (!inLabel || q.length === 0) return { entry, score: s, marks: [] };
    const t = firstText[e];
    score(q, index, t);
    return { entry, score: s, marks: marksOf(prepare(entry.label), placement(q.length, index.firstChar[t + 1] - index.firstChar[t])) };
  });
  return { ranked, pool: { index, members: matched.slice(0, size) } };
}
