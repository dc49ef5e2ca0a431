import { memo } from "react";
import { Link } from "react-router-dom";
import { CHANGE_BADGE_TITLE } from "../../core/format";
import { StatusLamp } from "../../core/ui";
import { Sparkline } from "../../widgets/chart";
import { miniView, type MiniCode, type SecondLine } from "./mini-metric";

export interface MiniMetricProps {
  /** A pinned widget record with its data, as the server sent it. */
  widget: unknown;
  /** Where the card links to (already a route, ids encoded). */
  to: string;
  /** The sparkline's colour. */
  color: string;
}

function Second({ line }: { line: SecondLine }) {
  switch (line.kind) {
    case "badge":
      return (
        <span className={`mini-second delta ${line.badge.tone}`} title={CHANGE_BADGE_TITLE}>
          {line.badge.text}
        </span>
      );
    case "bar":
      return (
        <span className="mini-second mini-bar" aria-hidden>
          <span style={{ width: `${line.percent}%`, background: line.color }} />
        </span>
      );
    case "progress":
      return (
        <span className="mini-second">
          {line.failed > 0 ? <span className="mini-danger">{line.failed} 失败</span> : "无失败"}
          {line.running > 0 && ` · ${line.running} 运行中`}
        </span>
      );
    case "text":
      return <span className="mini-second">{line.text}</span>;
    case "lamps":
      return (
        <span className="mini-second mini-lamps">
          {line.statuses.map((status, i) => (
            <StatusLamp key={i} status={status} />
          ))}
        </span>
      );
  }
}

// PENDING: a mini view's code runs in the widget sandbox (widgets/sandbox-host), which has not
// landed on the main branch. Until it does the card names the widget and says so; it never shows a
// stand-in for what the code would draw.
function MiniCodeView({ view, to }: { view: MiniCode; to: string }) {
  return (
    <div className="mini mini-code">
      <Link to={to} className="mini-title">
        {view.title}
      </Link>
      <div className="mini-code-box">
        <span className="mini-pending">自定义视图暂不可用</span>
      </div>
    </div>
  );
}

/** One pinned metric of a lane: a link with its title, value line, sparkline and second line. */
export const MiniMetric = memo(function MiniMetric({ widget, to, color }: MiniMetricProps) {
  const view = miniView(widget);
  if (view.kind === "code") return <MiniCodeView view={view} to={to} />;
  return (
    <Link to={to} className="mini">
      <span className="mini-title">{view.title}</span>
      <span className="mini-value" style={view.color ? { color: view.color } : undefined}>
        {view.value}
        {view.after && <small>{view.after}</small>}
      </span>
      {view.spark.length > 0 && <Sparkline points={view.spark} height={29} color={color} />}
      {view.second && <Second line={view.second} />}
    </Link>
  );
});
