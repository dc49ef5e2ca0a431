import type { UsedSeries } from "./prepare-series";

export function ChartLegend({ series }: { series: UsedSeries[] }) {
  return (
    <ul className="time-chart-legend" aria-label="图例">
      {series.map((s) => (
        <li key={s.index}>
          <i className="time-chart-swatch" style={{ background: s.color }} aria-hidden="true" />
          <span>{s.label}</span>
        </li>
      ))}
    </ul>
  );
}
