// The frame's own style sheet: the page's style does not reach into the frame.

const MONO = 'ui-monospace, SFMono-Regular, Menlo, Consolas, "IBM Plex Mono", monospace';
const SANS = 'system-ui, -apple-system, "Segoe UI", "PingFang SC", "Microsoft YaHei", sans-serif';

export function frameStyle(scheme: "light" | "dark"): string {
  return [
    // Colours the drawing pieces use beyond the theme record fall back onto its own.
    `:root{color-scheme:${scheme};--line-2:var(--line);--panel-2:var(--panel3);--faint:var(--muted);--unknown:var(--muted)}`,
    "html,body{background:transparent}",
    "*,*::before,*::after{box-sizing:border-box}",
    ".time-chart{position:relative;width:100%}",
    ".time-chart-tooltip{position:absolute;transform:translateX(-50%);pointer-events:none;background:var(--panel);border:1px solid var(--line);border-radius:8px;font-size:12px;padding:8px;max-width:95%;white-space:nowrap}",
    ".time-chart-row,.time-chart-legend,.row{display:flex;align-items:center;gap:8px}",
    ".time-chart-row{justify-content:space-between}",
    ".time-chart-legend{flex-wrap:wrap;font-size:12px;color:var(--text2);margin-bottom:6px}",
    ".time-chart-swatch,.swatch{width:9px;height:4px;border-radius:3px}",
    ".muted{color:var(--muted)}",
    `.mono{font-family:${MONO}}`,
    ".error{color:var(--down)}",
    ".notice{padding:8px 10px;border:1px solid currentColor;border-radius:8px;font-size:13px}",
    `body{margin:0;font:14px/1.5 ${SANS}}`,
    "#root{display:flow-root;overflow-wrap:anywhere;word-break:break-word}",
  ].join("\n");
}
