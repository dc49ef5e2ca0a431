import { Search } from "lucide-react";
import { memo, useCallback, useEffect, useId, useLayoutEffect, useMemo, useRef, useState, type KeyboardEvent, type ReactNode } from "react";
import { prepareEntries, queryLetters, rankWithPool, type Pool, type Ranked } from "./rank";
import { recentFirst, type PaletteEntry } from "./registry";
import { rowWindow, scrollToRow } from "./row-window";
import "./palette.css";

const LIMIT = 50;
// Every row is this tall (palette.css sets the same), below the list's padding: the list renders
// only the rows in view and a few beyond, each placed at its index.
const ROW = 36;
const PAD = 6;
const MARGIN = 1;
// The list's height before it is measured: its tallest (palette.css caps the dialog at 560 px).
const TALLEST = 560;
const FIRST_KEYS = "abcdefghijklmnopqrstuvwxyz0123456789";
// Made once: the icon never changes, so a keystroke's render leaves it alone.
const SEARCH = <Search size={16} aria-hidden />;

export interface CommandPaletteProps {
  entries: readonly PaletteEntry[];
  recent: readonly string[];
  onChoose: (entry: PaletteEntry) => void;
  onClose: () => void;
}

/** The label with its matched letters marked: the pieces go straight into the row, no component of their own. */
function marked(label: string, marks: readonly [number, number][]): ReactNode[] {
  const parts: ReactNode[] = [];
  let at = 0;
  for (const [start, end] of marks) {
    if (start > at) parts.push(label.slice(at, start));
    parts.push(<mark key={start}>{label.slice(start, end)}</mark>);
    at = end;
  }
  if (at < label.length) parts.push(label.slice(at));
  return parts;
}

function sameMarks(a: readonly [number, number][], b: readonly [number, number][]): boolean {
  return a === b || (a.length === b.length && a.every(([start, end], i) => start === b[i][0] && end === b[i][1]));
}

interface OptionProps {
  id: string;
  hit: Ranked<PaletteEntry>;
  active: boolean;
  index: number;
  count: number;
  onPick: (index: number) => void;
  onHover: (index: number) => void;
}

// A row redraws only when its entry, its marks, its place or its being active change: a keystroke
// ranks new result objects for rows that often show the same thing.
const Option = memo(
  function Option({ id, hit, active, index, count, onPick, onHover }: OptionProps) {
    return (
      <li
        id={id}
        role="option"
        aria-selected={active}
        aria-setsize={count}
        aria-posinset={index + 1}
        className={active ? "palette-option active" : "palette-option"}
        style={{ top: PAD + index * ROW }}
        onMouseDown={(e) => e.preventDefault()}
        onClick={() => onPick(index)}
        onMouseMove={() => onHover(index)}
      >
        <span className="palette-label">{marked(hit.entry.label, hit.marks)}</span>
        <span className="palette-group">{hit.entry.group}</span>
      </li>
    );
  },
  (a, b) =>
    a.hit.entry === b.hit.entry &&
    sameMarks(a.hit.marks, b.hit.marks) &&
    a.active === b.active &&
    a.index === b.index &&
    a.count === b.count &&
    a.id === b.id &&
    a.onPick === b.onPick &&
    a.onHover === b.onHover,
);

/** "快速跳转": a search field over every entry, arrows and Enter to choose, Escape or a click outside to close. */
export function CommandPalette({ entries, recent, onChoose, onClose }: CommandPaletteProps) {
  const [query, setQuery] = useState("");
  const [active, setActive] = useState(0);
  const [scrollTop, setScrollTop] = useState(0);
  const [viewHeight, setViewHeight] = useState(TALLEST);
  const input = useRef<HTMLInputElement>(null);
  const list = useRef<HTMLUListElement>(null);
  const base = useId().replace(/[^a-zA-Z0-9]/g, "");
  const listId = `palette-list-${base}`;
  const optionId = (i: number) => `palette-${base}-${i}`;

  // What each query of this opening matched: typing on only narrows the last one, so the next
  // query ranks that pool; taking a letter back finds its query's result kept.
  const last = useRef<{ entries: readonly PaletteEntry[]; letters: string; pool: Pool<PaletteEntry> } | null>(null);
  const kept = useRef(new Map<string, { entries: readonly PaletteEntry[]; ranked: Ranked<PaletteEntry>[]; pool: Pool<PaletteEntry> }>());
  const unranked = useMemo<Ranked<PaletteEntry>[]>(
    () =>
      recentFirst(entries, recent)
        .slice(0, LIMIT)
        .map((entry) => ({ entry, score: 0, marks: [] })),
    [entries, recent],
  );
  const hits = useMemo<Ranked<PaletteEntry>[]>(() => {
    if (query.trim() === "") {
      last.current = null;
      return unranked;
    }
    const letters = queryLetters(query).join("");
    const known = kept.current.get(letters);
    if (known && known.entries === entries) {
      last.current = { entries, letters, pool: known.pool };
      return known.ranked;
    }
    const held = last.current;
    const from = held && held.entries === entries && letters.startsWith(held.letters) ? held.pool : entries;
    const { ranked, pool } = rankWithPool(query, from, LIMIT);
    last.current = { entries, letters, pool };
    if (kept.current.size > 200) kept.current.clear();
    kept.current.set(letters, { entries, ranked, pool });
    return ranked;
  }, [query, entries, unranked]);

  useEffect(() => input.current?.focus(), []);
  // While the palette waits for the first key: the labels are read (characters, word starts,
  // pinyin), then each first letter is ranked ahead, one per task, so the first keystroke — the
  // one that ranks every entry — finds its result kept.
  useEffect(() => {
    let timer = setTimeout(() => {
      prepareEntries(entries);
      const letters = [...FIRST_KEYS];
      const next = () => {
        const letter = letters.shift();
        if (letter === undefined) return;
        if (kept.current.get(letter)?.entries !== entries) {
          const { ranked, pool } = rankWithPool(letter, entries, LIMIT);
          kept.current.set(letter, { entries, ranked, pool });
        }
        timer = setTimeout(next, 0);
      };
      timer = setTimeout(next, 0);
    }, 0);
    return () => clearTimeout(timer);
  }, [entries]);
  // The list's visible height, to know which rows are in view (measured after layout, never in the keystroke's path).
  useEffect(() => {
    const el = list.current;
    if (!el || typeof ResizeObserver === "undefined") return;
    const observer = new ResizeObserver(() => setViewHeight(el.clientHeight));
    observer.observe(el);
    return () => observer.disconnect();
  }, []);
  // The offset the list was last scrolled to (by the user, or by us below), so it is written only when it must move.
  const scrolled = useRef(0);
  useLayoutEffect(() => {
    const el = list.current;
    if (el && scrolled.current !== scrollTop) {
      el.scrollTop = scrollTop;
      scrolled.current = scrollTop;
    }
  }, [scrollTop]);

  // Stable, so a keystroke redraws only the options whose content or mark changed.
  const latest = useRef({ hits, onChoose });
  latest.current = { hits, onChoose };
  const pick = useCallback((index: number) => {
    const hit = latest.current.hits[index];
    if (hit) latest.current.onChoose(hit.entry);
  }, []);
  // A change of entries while open can leave fewer results than the active index.
  const current = Math.min(active, hits.length - 1);
  const geometry = { count: hits.length, rowHeight: ROW, pad: PAD, viewHeight };
  const onKeyDown = (e: KeyboardEvent<HTMLInputElement>) => {
    if (e.key === "ArrowDown" || e.key === "ArrowUp") {
      e.preventDefault();
      if (hits.length === 0) return;
      const step = e.key === "ArrowDown" ? 1 : -1;
      const next = (current + step + hits.length) % hits.length;
      setActive(next);
      setScrollTop(scrollToRow(geometry, scrollTop, next));
    } else if (e.key === "Enter") {
      e.preventDefault();
      pick(current);
    } else if (e.key === "Escape") {
      e.preventDefault();
      e.stopPropagation();
      onClose();
    }
  };

  const count = hits.length === 0 ? "没有匹配的结果" : `${hits.length} 个结果`;
  return (
    <div className="palette-overlay" onMouseDown={(e) => e.target === e.currentTarget && onClose()}>
      <div className="palette" role="dialog" aria-modal="true" aria-label="快速跳转">
        <div className="palette-search">
          {SEARCH}
          <input
            ref={input}
            type="text"
            role="combobox"
            aria-label="快速跳转"
            aria-expanded={hits.length > 0}
            aria-controls={listId}
            aria-autocomplete="list"
            aria-activedescendant={hits.length > 0 ? optionId(current) : undefined}
            placeholder="页面、项目、服务器、会话或操作…"
            spellCheck={false}
            autoComplete="off"
            value={query}
            onChange={(e) => {
              // A new query starts at the best result.
              setQuery(e.target.value);
              setActive(0);
              setScrollTop(0);
            }}
            onKeyDown={onKeyDown}
          />
          <kbd aria-hidden>Esc</kbd>
        </div>
        <ul
          ref={list}
          id={listId}
          role="listbox"
          aria-label="结果"
          className="palette-list"
          style={{ height: hits.length * ROW + 2 * PAD }}
          onScroll={(e) => {
            scrolled.current = e.currentTarget.scrollTop;
            setScrollTop(scrolled.current);
          }}
        >
          {/* Keyed by place: the next query's rows take over the same elements, their text changed in place. */}
          {rowWindow(geometry, scrollTop, current, MARGIN).map((i) => (
            <Option key={i} id={optionId(i)} hit={hits[i]} index={i} count={hits.length} active={i === current} onPick={pick} onHover={setActive} />
          ))}
        </ul>
        {hits.length === 0 && <p className="palette-empty">没有匹配的结果</p>}
        <p className="visually-hidden" role="status" aria-live="polite">
          {count}
        </p>
      </div>
    </div>
  );
}

export default CommandPalette;
