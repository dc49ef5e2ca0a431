import type { Widget } from "../../core/types/widget";
import { MarkdownBody } from "../../core/markdown";
import { CodeBody } from "./CodeBody";
import { ChartBody } from "./ChartBody";
import { Gauge } from "./Gauge";
import { AlertsBody, StatusBody, TasksBody } from "./ListBodies";
import { viewSettings } from "./panel-layout";
import { ProgressBody } from "./ProgressBody";
import { RankingList } from "./RankingList";
import { finite, record, text } from "./read";
import { ResourcesCard } from "./ResourcesCard";
import { StatBody } from "./StatBody";
import { TableBody } from "./TableBody";
import "./cards.css";

/** A widget as it reaches a card: the record of a board, its fields not yet trusted. */
export type CardWidget = Pick<Widget, "type"> & Partial<Omit<Widget, "type" | "config" | "data">> & { config?: unknown; data?: unknown };

export interface CardBodyProps {
  widget: CardWidget;
  /** Smaller bodies for small places; the widget panel never sets it. */
  compact?: boolean;
}

function Body({ widget, compact }: { widget: CardWidget; compact: boolean }) {
  const config = record(widget.config);
  const data = widget.data;
  const title = text(widget.title) ?? "";
  const view = viewSettings(config);
  // Display code replaces the built-in body, whatever the type.
  if (view.code) return <CodeBody code={view.code} data={data} title={title} unit={text(config.unit)} height={view.height} />;
  switch (widget.type) {
    case "stat":
      return <StatBody config={config} data={data} compact={compact} />;
    case "gauge":
      return (
        <Gauge
          value={finite(record(data).value)}
          max={finite(config.max)}
          unit={typeof config.unit === "string" ? config.unit : undefined}
          warn={finite(config.warn)}
          crit={finite(config.crit)}
          label={text(config.label)}
          decimals={finite(config.decimals)}
        />
      );
    case "ranking":
      return <RankingList config={config} data={data} title={title} compact={compact} />;
    case "chart":
      return <ChartBody config={config} data={data} compact={compact} viewHeight={view.height} />;
    case "status":
      return <StatusBody data={data} />;
    case "progress":
      return <ProgressBody config={config} data={data} compact={compact} />;
    case "tasks":
      return <TasksBody data={data} />;
    case "table":
      return <TableBody config={config} data={data} title={title} />;
    case "alerts":
      return <AlertsBody data={data} />;
    case "markdown":
      return <MarkdownBody text={config.text} />;
    case "resources":
      return <ResourcesCard projectId={text(widget.projectId) ?? ""} range={text(config.range)} />;
    case "custom": {
      const code = text(config.code)?.trim();
      const height = view.height ?? finite(config.height);
      return code ? (
        <CodeBody code={code} data={data} title={title} unit={text(config.unit)} height={height} />
      ) : (
        <p className="card-empty muted">暂无组件代码</p>
      );
    }
    default:
      return <p className="card-empty muted">未知组件类型 {String(widget.type ?? "")}</p>;
  }
}

/** The body of a metric card, drawn by the widget's type (or by its display code). */
export function CardBody({ widget, compact = false }: CardBodyProps) {
  return (
    <div className={`card-body${compact ? " compact" : ""}`} data-kind={String(widget.type ?? "")}>
      <Body widget={widget} compact={compact} />
    </div>
  );
}
