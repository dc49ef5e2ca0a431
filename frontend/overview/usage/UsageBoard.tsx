import { ChartColumnStacked, ChartLine } from "lucide-react";
import { useMemo, useState } from "react";
import type { RangeKey } from "../../core/format";
import { ChartSkeleton } from "../../core/ui";
import type { CardWidget } from "../../widgets/cards";
import { WidgetSandbox } from "../../widgets/sandbox-host";
import { barTotals, buildGroups, groupsByBar, readBreakdown } from "./groups";
import { ProjectUsageView } from "./ProjectUsageView";
import { titleCurveLabel, usageDataFacts, usageSettings } from "./read-widget";
import { StackedBars } from "./StackedBars";
import { lineCaption, totalLine } from "./total-line";
import { rangeButtons } from "./usage-range";
import { useUsageData } from "./usage-query";
import { readSeries } from "./usage-lines";
import { UsageRanking } from "./UsageRanking";
import { sumValues } from "./usage-text";
import "./usage.css";

export interface UsageBoardProps {
  /** The overview board's usage chart widget, as the server sent it. */
  widget: CardWidget;
  /** Project names by id, from the overview's project rows. */
  names: ReadonlyMap<string, string>;
}

/** Usage of all projects over a chosen range: stacked bars per bucket, lines, and a ranking. */
export function UsageBoard({ widget, names }: UsageBoardProps) {
  const settings = usageSettings(widget);
  const [range, setRange] = useState<RangeKey>(settings.range);
  const read = useUsageData(settings.id, widget.data, settings.range, range);
  const facts = usageDataFacts(read.data);
  const curve = titleCurveLabel(settings, read.data === undefined ? undefined : facts);
  const Icon = settings.layout === "projects" ? ChartLine : ChartColumnStacked;

  return (
    <section className="panel usage-board" aria-label={settings.title || "用量"}>
      <header className="usage-head">
        <Icon size={16} aria-hidden className="usage-icon" />
        <h2>{settings.title}</h2>
        {curve !== null && <span className="usage-curve">{curve}</span>}
        <div className="seg" role="group" aria-label="用量时间范围">
          {rangeButtons(settings.range).map((b) => (
            <button key={b.key} type="button" aria-pressed={range === b.key} onClick={() => setRange(b.key)}>
              {b.label}
            </button>
          ))}
        </div>
      </header>
      {read.error && read.data !== undefined ? <p className="notice error">{read.error.message}</p> : null}
      <UsageBody
        key={range}
        widget={widget}
        data={read.data}
        names={names}
        loading={read.loading}
        failed={read.error !== null && read.data === undefined}
        onRetry={read.retry}
      />
    </section>
  );
}

interface BodyProps {
  widget: CardWidget;
  data: unknown;
  names: ReadonlyMap<string, string>;
  loading: boolean;
  failed: boolean;
  onRetry: () => void;
}

function UsageBody({ widget, data, names, loading, failed, onRetry }: BodyProps) {
  const settings = usageSettings(widget);
  const [selected, setSelected] = useState<number | null>(null);
  const model = useMemo(() => {
    const record = data !== null && typeof data === "object" ? (data as Record<string, unknown>) : undefined;
    const breakdown = readBreakdown(record?.breakdown);
    const groups = breakdown ? buildGroups(breakdown, names) : [];
    return { record, breakdown, groups, series: readSeries(record?.series) };
  }, [data, names]);
  const facts = usageDataFacts(data);
  const { record, breakdown, groups, series } = model;

  const totalLines = useMemo(() => {
    if (!breakdown || settings.layout !== "bars") return [];
    const points = totalLine(series, { from: breakdown.from, to: breakdown.to, bucketMinutes: facts.bucketMinutes });
    return points.length ? [{ id: "total", label: "合计", color: "var(--s1)", points }] : [];
  }, [breakdown, series, settings.layout, facts.bucketMinutes]);

  if (record && settings.code) {
    return (
      <div className="usage-code" style={settings.height ? { height: settings.height } : undefined}>
        <WidgetSandbox code={settings.code} data={record} height={settings.height} title={settings.title} unit={settings.unit} />
      </div>
    );
  }
  if (record && breakdown && groups.length && settings.layout !== "bars") {
    return (
      <ProjectUsageView settings={settings} facts={facts} breakdown={breakdown} groups={groups} series={series} selected={selected} onSelect={setSelected} />
    );
  }
  if (breakdown && groups.length) {
    const totals = barTotals(groups, breakdown.bars);
    return (
      <>
        <StackedBars
          breakdown={breakdown}
          groups={groups}
          unit={settings.unit}
          height={settings.height ?? 190}
          lines={totalLines}
          caption={lineCaption(series, facts.usageCurve, facts.bucketMinutes)}
          fill={settings.fill}
          selected={selected}
          onSelect={setSelected}
        />
        <UsageRanking
          groups={selected === null ? groups : groupsByBar(groups, selected)}
          selected={selected}
          unit={settings.unit}
          total={selected === null ? sumValues(totals) : totals[selected]}
        />
      </>
    );
  }
  if (loading) return <ChartSkeleton height={settings.height ?? 190} bars={settings.layout !== "projects"} />;
  return (
    <div className="usage-empty-note">
      {failed ? (
        <>
          用量加载失败{" "}
          <button type="button" className="button" onClick={onRetry}>
            重试
          </button>
        </>
      ) : (
        "该时段暂无用量记录"
      )}
    </div>
  );
}
