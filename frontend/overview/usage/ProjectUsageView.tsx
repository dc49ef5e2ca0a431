import { useCallback, useMemo, useState, type KeyboardEvent } from "react";
import { timeAgo } from "../../core/format";
import { TimeChart, type ChartSeries } from "../../widgets/chart";
import type { BarLine } from "./bar-geometry";
import { barTotals, groupsByBar, type Breakdown, type UsageGroup } from "./groups";
import type { UsageDataFacts, UsageSettings } from "./read-widget";
import { StackedBars } from "./StackedBars";
import { colourGroupsByLines, projectLines, type UsageSeries } from "./usage-lines";
import { UsageRanking } from "./UsageRanking";
import { isByteUnit, sumValues, usageValueText } from "./usage-text";

export interface ProjectUsageViewProps {
  settings: UsageSettings;
  facts: UsageDataFacts;
  breakdown: Breakdown;
  groups: UsageGroup[];
  series: UsageSeries[];
  selected: number | null;
  onSelect: (bar: number | null) => void;
}

/** Per-project lines with a legend that focuses one project in lines, bars and ranking. */
export function ProjectUsageView({ settings, facts, breakdown, groups: rawGroups, series, selected, onSelect }: ProjectUsageViewProps) {
  const [focused, setFocused] = useState<string | undefined>();
  const [preview, setPreview] = useState<string | undefined>();
  const overlay = settings.layout === "projectOverlay";
  const from = overlay ? breakdown.from : (facts.from ?? breakdown.from);
  const to = overlay ? breakdown.to : (facts.to ?? breakdown.to);
  const span = useMemo(() => ({ from, to }), [from, to]);
  const lines = useMemo(
    () => projectLines(series, rawGroups, { ...span, bucketMinutes: facts.bucketMinutes }, overlay ? "projectOverlay" : "projects"),
    [series, rawGroups, span, facts.bucketMinutes, overlay],
  );
  const groups = useMemo(() => colourGroupsByLines(rawGroups, lines), [rawGroups, lines]);
  const shownLines = useMemo(() => (focused ? lines.filter((l) => l.id === focused) : lines), [lines, focused]);
  const highlight = focused ?? preview;
  const toggleFocus = useCallback((id: string) => setFocused((f) => (f === id ? undefined : id)), []);
  const segment = useCallback(
    (id: string, bar: number) => {
      if (selected === bar && focused === id) {
        onSelect(null);
        setFocused(undefined);
      } else {
        setFocused(id);
        onSelect(bar);
      }
    },
    [selected, focused, onSelect],
  );
  const keys = (e: KeyboardEvent) => {
    if (e.key !== "Escape") return;
    setFocused(undefined);
    setPreview(undefined);
  };
  const totals = barTotals(groups, breakdown.bars);
  const shownTotal = selected === null ? sumValues(totals) : totals[selected];
  const ranked = selected === null ? groups : groupsByBar(groups, selected);

  return (
    <div className="usage-projects" onKeyDown={keys}>
      <Legend lines={lines} focused={focused} onFocus={toggleFocus} onPreview={(id) => !focused && setPreview(id)} />
      {overlay ? (
        <StackedBars
          breakdown={breakdown}
          groups={groups}
          unit={settings.unit}
          height={settings.height ?? 190}
          lines={shownLines}
          fill={settings.fill}
          selected={selected}
          onSelect={onSelect}
          highlight={highlight}
          onSegment={segment}
        />
      ) : (
        <ProjectsChart lines={shownLines} settings={settings} facts={facts} span={span} breakdown={breakdown} />
      )}
      <UsageRanking
        groups={overlay ? ranked : groups}
        selected={overlay ? selected : null}
        unit={settings.unit}
        total={overlay ? shownTotal : sumValues(totals)}
        highlight={highlight}
        focused={focused}
        onFocusProject={toggleFocus}
        onPreview={(id) => !focused && setPreview(id)}
      />
    </div>
  );
}

function Legend({
  lines,
  focused,
  onFocus,
  onPreview,
}: {
  lines: BarLine[];
  focused?: string;
  onFocus: (id: string) => void;
  onPreview: (id: string | undefined) => void;
}) {
  return (
    <div className="usage-legend" role="group" aria-label="选择项目联动查看趋势和排行，再次选择恢复全部">
      {lines.map((l) => (
        <button
          key={l.id}
          type="button"
          aria-pressed={focused === l.id}
          title={focused === l.id ? "显示全部项目" : `选择 ${l.label}`}
          onClick={() => onFocus(l.id)}
          onMouseEnter={() => onPreview(l.id)}
          onMouseLeave={() => onPreview(undefined)}
        >
          <span className="dot" style={{ background: l.color }} aria-hidden />
          {l.label}
        </button>
      ))}
    </div>
  );
}

interface ChartProps {
  lines: BarLine[];
  settings: UsageSettings;
  facts: UsageDataFacts;
  span: { from: number; to: number };
  breakdown: Breakdown;
}

function ProjectsChart({ lines, settings, facts, span, breakdown }: ChartProps) {
  const chartSeries = useMemo<ChartSeries[]>(
    () => lines.map((l) => ({ label: l.label, points: l.points, color: l.color, counter: l.daily ? "daily" : undefined })),
    [lines],
  );
  const unit = settings.unit;
  const formatValue = useMemo(() => (isByteUnit(unit) ? (v: number) => usageValueText(v, unit) : undefined), [unit]);
  return (
    <div className="usage-chart">
      <TimeChart
        series={chartSeries}
        showLegend={false}
        asOf
        from={span.from}
        to={span.to}
        unit={unit}
        showAxisUnit={!formatValue}
        decimals={settings.decimals}
        formatValue={formatValue}
        kind={settings.fill ? "area" : "line"}
        height={settings.height ?? 213}
        bucketMinutes={facts.bucketMinutes}
      />
      <p className="usage-caption muted">
        时段内新增用量
        {breakdown.updatedAt !== undefined ? ` · ${timeAgo(breakdown.updatedAt)}更新` : ""}
      </p>
    </div>
  );
}
