import { useInsertionEffect } from "react";

// The charts carry their own style sheet so they look the same wherever they are mounted: in
// the pages, on the public status board and inside the widget sandbox's own document.
const MONO = '"IBM Plex Mono", ui-monospace, SFMono-Regular, Menlo, Consolas, monospace';

export const chartCss = `
.time-chart{position:relative;width:100%;min-width:0}
.time-chart-legend{display:flex;flex-wrap:wrap;gap:2px 14px;margin:0 0 6px;padding:0;list-style:none;font-size:12px;line-height:18px;color:var(--text-2)}
.time-chart-legend li{display:inline-flex;align-items:center;gap:6px;min-width:0;max-width:100%}
.time-chart-legend span{overflow:hidden;text-overflow:ellipsis;white-space:nowrap}
.time-chart-swatch{flex:none;width:8px;height:8px;border-radius:2px}
.time-chart-notice{margin:0 0 4px;font-size:12px;line-height:18px;color:var(--muted)}
.time-chart-surface{position:relative;border-radius:6px;outline:none;touch-action:pan-y;-webkit-tap-highlight-color:transparent}
.time-chart-surface:focus-visible{box-shadow:0 0 0 2px var(--accent)}
.time-chart-surface svg{display:block;overflow:visible;user-select:none;-webkit-user-select:none}
.time-chart-axis{font:10.5px ${MONO};fill:var(--muted)}
.time-chart-grid{stroke:var(--line);stroke-width:1;shape-rendering:crispEdges}
.time-chart-bar{opacity:.94}
.time-chart.is-hovering .time-chart-bar{opacity:.5}
.time-chart.is-hovering .time-chart-last{display:none}
.time-chart-line{fill:none;stroke-linejoin:round;stroke-linecap:round}
.time-chart-ring{stroke:var(--panel)}
.time-chart-mark{position:absolute;left:0;top:0;pointer-events:none}
.time-chart-hover-bar{transform-origin:0 0}
.time-chart-cursor{stroke:var(--text-2);stroke-opacity:.45;stroke-width:1}
.time-chart-tooltip{position:absolute;left:0;z-index:2;box-sizing:border-box;min-width:132px;max-width:220px;padding:7px 10px;border:1px solid var(--line-2);border-radius:6px;background:var(--panel);color:var(--text);box-shadow:0 6px 20px rgba(0,0,0,.12);font-size:12px;line-height:18px;pointer-events:none}
.time-chart-tooltip-time{margin-bottom:3px;font:11px/16px ${MONO};color:var(--muted);white-space:nowrap}
.time-chart-row{display:flex;align-items:center;gap:6px}
.time-chart-row-label{flex:1;min-width:0;overflow:hidden;text-overflow:ellipsis;white-space:nowrap;color:var(--text-2)}
.time-chart-row-value{font-family:${MONO};font-variant-numeric:tabular-nums;white-space:nowrap}
.time-chart-unit{color:var(--muted)}
.time-chart-empty{display:flex;align-items:center;justify-content:center;box-sizing:border-box;border-radius:6px;background:var(--panel-2);color:var(--muted);font-size:12px}
.time-chart-live{position:absolute;width:1px;height:1px;overflow:hidden;clip:rect(0 0 0 0);clip-path:inset(50%);white-space:nowrap}
.sparkline{display:block;width:100%;min-width:0}
.sparkline svg{display:block;width:100%;overflow:visible}
.sparkline-empty{display:flex;align-items:center;gap:6px;overflow:hidden;font-size:12px;color:var(--muted);white-space:nowrap}
.sparkline-dot{flex:none;width:6px;height:6px;border-radius:50%}
`;

const STYLE_ID = "tv-chart-styles";

/** Adds the chart style sheet to the document once. */
export function useChartStyles(): void {
  useInsertionEffect(() => {
    if (document.getElementById(STYLE_ID)) return;
    const style = document.createElement("style");
    style.id = STYLE_ID;
    style.textContent = chartCss;
    document.head.appendChild(style);
  }, []);
}
