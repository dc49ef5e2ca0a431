import { useInsertionEffect } from "react";

// The cards carry their own style sheet, like the charts, so a gauge or hourly bars look the same
// in the pages, on the public board and inside the widget sandbox's own document.
export const cardsCss = `
.card-sr-only{position:absolute;width:1px;height:1px;overflow:hidden;clip:rect(0 0 0 0);clip-path:inset(50%);white-space:nowrap}
.gauge{display:flex;flex-direction:column;align-items:center;gap:4px;width:100%}
.gauge svg{display:block;width:100%;max-width:180px;height:auto;overflow:visible}
.gauge-track,.gauge-value{fill:none;stroke-width:9;stroke-linecap:round}
.gauge-track{stroke:var(--panel-3)}
.gauge-value{animation:gauge-fill .6s ease-out;transition:stroke-dasharray .6s ease-out,stroke .3s}
.gauge-tick{stroke:var(--bg);stroke-width:2}
.gauge-text{font-size:22px;font-weight:600;fill:var(--text);font-variant-numeric:tabular-nums}
.gauge-unit{font-size:11px;font-weight:400;fill:var(--muted)}
.gauge-caption{display:flex;align-items:center;gap:6px;font-size:12px;line-height:18px;color:var(--text-2);min-width:0}
.gauge-caption span{overflow:hidden;text-overflow:ellipsis;white-space:nowrap}
.gauge-swatch{flex:none;width:8px;height:8px;border-radius:50%}
@keyframes gauge-fill{from{stroke-dasharray:0 1000}}
.hour-bars{position:relative;display:flex;align-items:flex-end;gap:2px;width:100%;outline:none;border-radius:4px}
.hour-bars:focus-visible{box-shadow:0 0 0 2px var(--accent)}
.hour-col{flex:1 1 0;min-width:0;display:flex;flex-direction:column;justify-content:flex-end;height:100%;transition:opacity .15s}
.hour-bars.is-hovering .hour-col{opacity:.5}
.hour-bars.is-hovering .hour-col.is-active{opacity:1}
.hour-seg{display:block;flex:none;border-radius:2px}
.hour-empty{display:block;flex:none;border-radius:1px;background:var(--panel-3)}
.hour-tip{position:absolute;bottom:calc(100% + 6px);z-index:3;min-width:104px;padding:6px 9px;border:1px solid var(--line-2);border-radius:6px;background:var(--panel);color:var(--text);box-shadow:0 6px 20px rgba(0,0,0,.12);font-size:12px;line-height:18px;pointer-events:none;white-space:nowrap}
.hour-tip-age{margin-bottom:2px;color:var(--muted)}
.hour-tip-row{display:flex;align-items:center;gap:6px}
.hour-tip-row span{flex:1;color:var(--text-2)}
.hour-tip-row b{font-weight:600;font-variant-numeric:tabular-nums}
.hour-tip-swatch{flex:none;width:8px;height:8px;border-radius:2px}
@media (prefers-reduced-motion:reduce){.gauge-value{animation:none;transition:none}.hour-col{transition:none}}
`;

const STYLE_ID = "tv-card-styles";

/** Adds the cards' style sheet to the document once. */
export function useCardStyles(): void {
  useInsertionEffect(() => {
    if (document.getElementById(STYLE_ID)) return;
    const style = document.createElement("style");
    style.id = STYLE_ID;
    style.textContent = cardsCss;
    document.head.appendChild(style);
  }, []);
}
