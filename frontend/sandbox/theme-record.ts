// The page's theme as the frame sees it: read by the host from the page's custom properties,
// copied by the runtime onto the frame's own root element.

export interface ThemeRecord {
  scheme: "light" | "dark";
  panel: string;
  bg: string;
  line: string;
  text: string;
  muted: string;
  accent: string;
  ok: string;
  warn: string;
  down: string;
  panel3: string;
  text2: string;
  /** The eight series colours `--s1` to `--s8`. */
  series: string[];
}

const PLAIN = ["panel", "bg", "line", "text", "muted", "accent", "ok", "warn", "down"] as const;

/** Reads the theme record from a root element and a reader of its computed custom properties. */
export function readThemeRecord(root: Element, property: (name: string) => string): ThemeRecord {
  const value = (name: string) => property(`--${name}`).trim();
  const record = { scheme: root.getAttribute("data-theme") === "dark" ? "dark" : "light" } as ThemeRecord;
  for (const name of PLAIN) record[name] = value(name);
  record.panel3 = value("panel-3");
  record.text2 = value("text-2");
  record.series = Array.from({ length: 8 }, (_, i) => value(`s${i + 1}`));
  return record;
}

/**
 * The custom properties the runtime sets on the frame's root: every text field under its own
 * name, `panel3` and `text2` also under the page's names, the series as `s1` to `s8`.
 */
export function themeProperties(theme: unknown): [string, string][] {
  if (!theme || typeof theme !== "object") return [];
  const out: [string, string][] = [];
  for (const [key, value] of Object.entries(theme)) {
    if (typeof value === "string") out.push([`--${key}`, value]);
  }
  const t = theme as Partial<ThemeRecord>;
  if (typeof t.panel3 === "string") out.push(["--panel-3", t.panel3]);
  if (typeof t.text2 === "string") out.push(["--text-2", t.text2]);
  if (Array.isArray(t.series)) {
    t.series.forEach((colour, i) => {
      if (typeof colour === "string" && i < 8) out.push([`--s${i + 1}`, colour]);
    });
  }
  return out;
}
