import { ChevronRight, Pin, Siren } from "lucide-react";
import { memo, useState, type CSSProperties } from "react";
import { Link } from "react-router-dom";
import { StatusLamp, StatusPill } from "../../core/ui";
import { laneDelay, LANES_IN_REACH, lanePills, latestLine } from "./lane";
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
          row.pinnedData.map((widget, i) => <MiniMetric key={i} widget={widget} to={to} color={miniColor(i)} />)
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
  // The entrance plays once, and only where it can be seen: a lane that first appears further
  // down than any window reaches counts as entered at once, which spares the page hundreds of
  // animations running together. A lane that moves, or that a search hides and shows, does not
  // rise anew.
  const [entered, setEntered] = useState(() => index >= LANES_IN_REACH);
  return (
    <div
      className="lane-slot"
      hidden={hidden}
      data-eager={eager ? "" : undefined}
      data-entered={entered ? "" : undefined}
      style={{ "--lane-delay": `${laneDelay(index)}ms` } as CSSProperties}
      onAnimationEnd={(e) => e.target instanceof Element && e.target.classList.contains("lane") && setEntered(true)}
    >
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

/** The column of project lanes (the projects page and the overview). */
export const ProjectLanes = memo(function ProjectLanes({ rows, shown }: ProjectLanesProps) {
  let visible = 0;
  return (
    <div className="lanes">
      {rows.map((row) => {
        const on = !shown || shown.has(row.id);
        const index = on ? visible++ : 0;
        // Under a search the lanes in reach are drawn at once even while out of view: the browser
        // draws lanes ahead of the window by itself, but one frame late for a lane that a search
        // has just moved up, and so late that drawing fell on the next keystroke's frame.
        const eager = shown !== undefined && on && index < LANES_IN_REACH;
        return <ProjectLane key={row.id} row={row} index={index} hidden={!on} eager={eager} />;
      })}
    </div>
  );
});
