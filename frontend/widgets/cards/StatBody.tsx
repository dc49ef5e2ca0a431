import { CHANGE_BADGE_TITLE } from "../../core/format";
import { Sparkline } from "../chart";
import { statView } from "./stat";

export function StatBody({ config, data, compact }: { config: unknown; data: unknown; compact: boolean }) {
  const view = statView(config, data);
  return (
    <div className="stat-body">
      <div className="stat-value" style={view.color ? { color: view.color } : undefined}>
        {view.value}
        {view.unit ? <small className="stat-unit">{view.unit}</small> : null}
      </div>
      <div className="stat-meta">
        {view.badge ? (
          <span className={`delta ${view.badge.tone}`} title={CHANGE_BADGE_TITLE}>
            {view.badge.text}
          </span>
        ) : null}
        {view.hint ? <span className="muted">{view.hint}</span> : null}
      </div>
      {view.coverage ? <div className="stat-coverage muted">{view.coverage}</div> : null}
      {view.spark ? <Sparkline points={view.spark} height={compact ? 28 : 38} /> : null}
    </div>
  );
}
