import { ChevronRight, Pin, Siren } from "lucide-react";
import { memo, type CSSProperties } from "react";
import { Link } from "react-router-dom";
import { StatusLamp, StatusPill } from "../../core/ui";
import { laneDelay, lanePills, latestLine } from "./lane";
import { projectPath, type LaneRow } from "./lane-row";
import { miniColor } from "./mini-metric";
import { MiniMetric } from "./MiniMetric";
import { ResourceChainView } from "./ResourceChainView";
import { useMinute } from "./use-minute";
import "./projects.css";

export interface ProjectLaneProps {
  /** The clean project row (`laneRow` / `laneRows` of the overview answer's `projects`). */
  row: LaneRow;
  /** Its place in the visible list: sets the entrance delay. */
  index: number;
  /** Kept mounted but not shown (a search that hides it for now). */
  hidden?: boolean;
  /** Drawn even while out of view (see `EAGER_LANES`). */
  eager?: boolean;
}

function LatestLine({ row }: { row: LaneRow }) {
  const latest = latestLine(row, useMinute());
  return (
    <p className="lane-latest" title={latest.title}>
      {latest.text}
    </p>
  );
}

function LaneSide({ row, to }: { row: LaneRow; to: string }) {
  return (
    <div className="lane-side">
      <div className="lane-pills">
        {lanePills(row).map((pill) =>
          pill.kind === "status" ? (
            <StatusPill key="status" status={pill.status} text={pill.text} />
          ) : (
            <span key={pill.kind} className="pill down">
              {pill.kind === "alerts" && <Siren size={12} aria-hidden />}
              {pill.text}
            </span>
          ),
        )}
      </div>
      <LatestLine row={row} />
      {/* The name begins with the visible word, so speech input can say what it sees. */}
      <Link to={to} className="button lane-open" aria-label={`详情 · 进入 ${row.name}`}>
        详情
        <ChevronRight size={14} aria-hidden />
      </Link>
    </div>
  );
}

/**
 * The lane itself. It depends on the row alone, so a lane that moves in the list or is hidden
 * and shown again by a search renders nothing anew, and neither does a refresh that leaves its
 * row unchanged.
 */
export const LaneCard = memo(function LaneCard({ row }: { row: LaneRow }) {
  const to = projectPath(row.id);
  return (
    <article className={`lane ${row.status}`}>
      <Link to={to} className="lane-identity">
        <span className="lane-name">
          <StatusLamp status={row.status} large />
          <span className="lane-name-text">{row.name}</span>
        </span>
        <ResourceChainView resources={row.resources} collectors={row.collectors} />
        {row.description && <span className="lane-description">{row.description}</span>}
      </Link>
      <div className="lane-metrics">
        {row.pinnedData.length > 0 ? (
          row.pinnedData.map((widget, i) => (
            <MiniMetric key={i} widget={widget} to={to} color={miniColor(i)} />
          ))
        ) : (
          <Link to={to} className="lane-no-pins">
            <Pin size={14} aria-hidden />
            还没有置顶指标 · 在项目里让 Agent 把关键数字置顶到这里
          </Link>
        )}
      </div>
      <LaneSide row={row} to={to} />
    </article>
  );
});

/** One project as a wide row: identity and resource chain, pinned metrics, state pills and latest activity. */
export function ProjectLane({ row, index, hidden = false, eager = false }: ProjectLaneProps) {
  return (
    <div className="lane-slot" hidden={hidden} data-eager={eager ? "" : undefined} style={{ "--lane-delay": `${laneDelay(index)}ms` } as CSSProperties}>
      <LaneCard row={row} />
    </div>
  );
}

export interface ProjectLanesProps {
  /** Clean rows in the order to show. */
  rows: readonly LaneRow[];
  /**
   * Ids of the rows to show; every row when absent. The others stay mounted but hidden, so a
   * search keystroke that brings them back mounts nothing.
   */
  shown?: ReadonlySet<string>;
}

/**
 * With a search, the first lanes shown are drawn at once even while out of view. The browser
 * draws lanes ahead of the window by itself, but one frame late for a lane that a search has just
 * moved up into that reach; so late, that drawing landed on the next keystroke's frame. These
 * lanes cover that reach (about two and a half window heights) on a tall window.
 */
export const EAGER_LANES = 20;

/** The column of project lanes (the projects page and the overview). */
export const ProjectLanes = memo(function ProjectLanes({ rows, shown }: ProjectLanesProps) {
  let visible = 0;
  return (
    <div className="lanes">
      {rows.map((row) => {
        const on = !shown || shown.has(row.id);
        const index = on ? visible++ : 0;
        return <ProjectLane key={row.id} row={row} index={index} hidden={!on} eager={shown !== undefined && on && index < EAGER_LANES} />;
      })}
    </div>
  );
});
