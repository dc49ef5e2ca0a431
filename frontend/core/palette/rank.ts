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
  /** The label's characters (code points), lower-cased. */
  chars: string[];
  /** Each character's pinyin initial, or "". */
  initials: string[];
  /** Each character's offset in the label string. */
  offsets: number[];
  wordStart: boolean[];
}

const SEPARATOR = /[\s·・\-_/.:,，、。：;；()（）[\]【】「」《》<>"'“”|#@]/;
const HAN = /[\u3400-\u4dbf\u4e00-\u9fff\uf900-\ufaff]/;

const LETTER = 1;
const WORD_START = 4;
const CONSECUTIVE = 3;
const PINYIN = 2;
const PREFIX = 2;
const LATE = 0.05;

const prepared = new Map<string, Prepared>();
// The table of placements, reused from one label to the next: a keystroke ranks thousands.
let bestBuffer = new Float64Array(4096);
let fromBuffer = new Int32Array(4096);

function prepare(label: string): Prepared {
  const known = prepared.get(label);
  if (known) return known;
  const chars: string[] = [];
  const initials: string[] = [];
  const offsets: number[] = [];
  const wordStart: boolean[] = [];
  let offset = 0;
  let prev = "";
  for (const raw of label) {
    const lower = raw.toLowerCase();
    const han = HAN.test(raw);
    chars.push(lower);
    initials.push(han ? pinyinInitial(raw) : "");
    offsets.push(offset);
    wordStart.push(
      prev === "" ||
        SEPARATOR.test(prev) ||
        (han && !HAN.test(prev)) ||
        (!han && HAN.test(prev)) ||
        (raw !== lower && prev === prev.toLowerCase() && prev !== prev.toUpperCase()) ||
        (/\d/.test(raw) && !/\d/.test(prev)),
    );
    offset += raw.length;
    prev = raw;
  }
  const result = { chars, initials, offsets, wordStart };
  if (prepared.size > 50_000) prepared.clear();
  prepared.set(label, result);
  return result;
}

/** Whether every letter appears after the previous one: a quick no before the full table. */
function inOrder(letters: readonly string[], p: Prepared): boolean {
  let i = 0;
  for (const letter of letters) {
    while (i < p.chars.length && p.chars[i] !== letter && p.initials[i] !== letter) i++;
    if (i === p.chars.length) return false;
    i++;
  }
  return true;
}

/** Prepares labels ahead of the first keystroke (the palette does it while it waits for one). */
export function prepareLabels(labels: Iterable<string>): void {
  for (const label of labels) prepare(label);
}

/** The query as matched: lower case, spaces left out, split into characters. */
export function queryLetters(query: string): string[] {
  return Array.from(query.toLowerCase().replace(/\s+/g, ""));
}

/** What matching `letter` at position i of a label is worth, or -Infinity. */
function gainAt(p: Prepared, letter: string, i: number): number {
  const pinyin = p.initials[i] !== "" && p.initials[i] === letter;
  if (p.chars[i] !== letter && !pinyin) return -Infinity;
  return LETTER + (p.wordStart[i] || pinyin ? WORD_START : 0) + (pinyin ? PINYIN : 0);
}

/** The best score of `letters` in `label` with the matched character positions, or null when they do not all appear in order. */
export function matchLabel(letters: readonly string[], label: string): { score: number; at: number[] } | null {
  const m = letters.length;
  if (m === 0) return { score: 0, at: [] };
  const p = prepare(label);
  const n = p.chars.length;
  if (n < m || !inOrder(letters, p)) return null;
  const NONE = -Infinity;
  if (bestBuffer.length < m * n) {
    bestBuffer = new Float64Array(m * n * 2);
    fromBuffer = new Int32Array(m * n * 2);
  }
  const best = bestBuffer;
  const from = fromBuffer;
  best.fill(NONE, 0, m * n);
  const gain = (j: number, i: number): number => gainAt(p, letters[j], i);
  for (let i = 0; i < n; i++) {
    const g = gain(0, i);
    if (g !== NONE) best[i] = g + (i === 0 ? PREFIX : 0) - i * LATE;
  }
  for (let j = 1; j < m; j++) {
    // The best placement of the previous letter strictly before i - 1, kept as i moves right.
    let runBest = NONE;
    let runAt = -1;
    const row = j * n;
    const prevRow = (j - 1) * n;
    for (let i = j; i < n; i++) {
      if (i - 2 >= 0 && best[prevRow + i - 2] > runBest) {
        runBest = best[prevRow + i - 2];
        runAt = i - 2;
      }
      const g = gain(j, i);
      if (g === NONE) continue;
      const joined = best[prevRow + i - 1] === NONE ? NONE : best[prevRow + i - 1] + CONSECUTIVE;
      if (joined >= runBest && joined !== NONE) {
        best[row + i] = g + joined;
        from[row + i] = i - 1;
      } else if (runBest !== NONE) {
        best[row + i] = g + runBest;
        from[row + i] = runAt;
      }
    }
  }
  let end = -1;
  let score = NONE;
  const last = (m - 1) * n;
  for (let i = m - 1; i < n; i++) {
    if (best[last + i] > score) {
      score = best[last + i];
      end = i;
    }
  }
  if (end < 0) return null;
  const at = new Array<number>(m);
  for (let j = m - 1, i = end; j >= 0; j--) {
    at[j] = i;
    i = from[j * n + i];
  }
  return { score, at };
}

/** Joins matched character positions into [start, end) ranges of the label string. */
function marksOf(label: string, at: readonly number[]): [number, number][] {
  const p = prepare(label);
  const marks: [number, number][] = [];
  for (const i of at) {
    const start = p.offsets[i];
    const end = i + 1 < p.offsets.length ? p.offsets[i + 1] : label.length;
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

/**
 * As rankEntries, also giving every entry that matched (in the entries' order): a longer query
 * can only match among those, so the next keystroke ranks that pool instead of every entry.
 */
export function rankWithPool<T extends Rankable>(query: string, entries: readonly T[], limit = 50): { ranked: Ranked<T>[]; pool: T[] } {
  const letters = queryLetters(query);
  const found: { entry: T; score: number; at: number[] | null; order: number }[] = [];
  entries.forEach((entry, order) => {
    const inLabel = matchLabel(letters, entry.label);
    let score = inLabel ? inLabel.score : -Infinity;
    // Keywords count only for entries whose label does not match.
    if (!inLabel)
      for (const keyword of entry.keywords ?? []) {
        const inKeyword = matchLabel(letters, keyword);
        if (inKeyword && inKeyword.score * KEYWORD_WEIGHT > score) score = inKeyword.score * KEYWORD_WEIGHT;
      }
    if (score === -Infinity) return;
    found.push({ entry, score, at: inLabel ? inLabel.at : null, order });
  });
  const pool = found.map((f) => f.entry);
  found.sort((a, b) => b.score - a.score || a.order - b.order);
  // Marks only for what is shown.
  const ranked = found.slice(0, limit).map(({ entry, score, at }) => ({ entry, score, marks: at ? marksOf(entry.label, at) : [] }));
  return { ranked, pool };
}
