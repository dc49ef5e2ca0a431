import { X } from "lucide-react";
import type { Tile } from "./board-record";

export interface TileRowsProps {
  /** The tiles listed (those of the source project) with their place in the board's list. */
  rows: { tile: Tile; index: number }[];
  metrics: readonly string[];
  onChange: (index: number, tile: Tile) => void;
  onRemove: (index: number) => void;
}

/** The board's own metric tiles of one project: metric, title, kind and unit. */
export function TileRows({ rows, metrics, onChange, onRemove }: TileRowsProps) {
  return (
    <div className="board-tiles">
      {rows.map(({ tile, index }) => {
        // A stored metric the project no longer lists stays choosable, so it is not lost unseen.
        const options = tile.metric && !metrics.includes(tile.metric) ? [tile.metric, ...metrics] : metrics;
        return (
          <div key={index} className="board-tile">
            <select className="select" aria-label="指标" required value={tile.metric} onChange={(e) => onChange(index, { ...tile, metric: e.target.value })}>
              <option value="">选择指标</option>
              {options.map((m) => (
                <option key={m} value={m}>
                  {m}
                </option>
              ))}
            </select>
            <input
              className="input"
              aria-label="标题"
              placeholder="标题"
              required
              value={tile.title}
              onChange={(e) => onChange(index, { ...tile, title: e.target.value })}
            />
            <select
              className="select"
              aria-label="展示方式"
              value={tile.type}
              onChange={(e) => onChange(index, { ...tile, type: e.target.value === "stat" ? "stat" : "chart" })}
            >
              <option value="chart">趋势图</option>
              <option value="stat">数值</option>
            </select>
            <input
              className="input"
              aria-label="单位"
              placeholder="单位"
              value={tile.unit}
              onChange={(e) => onChange(index, { ...tile, unit: e.target.value })}
            />
            <button type="button" className="icon-button" aria-label="移除组件" title="移除组件" onClick={() => onRemove(index)}>
              <X size={16} aria-hidden />
            </button>
          </div>
        );
      })}
    </div>
  );
}
