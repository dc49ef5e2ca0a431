import { memo } from "react";
import { Link } from "react-router-dom";
import { CHANGE_BADGE_TITLE } from "../../core/format";
import { StatusLamp } from "../../core/ui";
import { Sparkline } from "../../widgets/chart";
import { WidgetSandbox } from "../../widgets/sandbox-host";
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

export const MINI_CODE_HEIGHT = 72;

/** A mini view of its own: the title links on, the view's code runs in the widget sandbox. */
function MiniCodeView({ view, to }: { view: MiniCode; to: string }) {
  return (
    <div className="mini mini-code">
      <Link to={to} className="mini-title">
        {view.title}
      </Link>
      <div className="mini-code-box">
        <WidgetSandbox code={view.code} data={view.data} title={view.title} unit={view.unit} height={MINI_CODE_HEIGHT} />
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
