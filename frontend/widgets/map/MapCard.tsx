import { GitBranch } from "lucide-react";
import { memo, type FocusEvent, type PointerEvent } from "react";
import { Link } from "react-router-dom";
import { statusLabel } from "../../core/format";
import { StatusLamp } from "../../core/ui";
import type { Resource } from "../../core/types/resource";
import { kindText, repositoryBranch, repositoryTooltip, shownKind, type CardRepository } from "./card-facts";
import { ContainerReadings } from "../host-monitoring";
import { KindIcon } from "./KindIcon";
import type { NodePlace } from "./layout-types";

export interface MapCardProps {
  resource: Resource;
  label: string;
  caption: string;
  tooltip: string;
  status: string | null;
  place: NodePlace;
  width: number;
  natural: boolean;
  repositories: CardRepository[];
  /** The docker sample's readings when the card shows readings; undefined to show none. */
  readings: Record<string, number> | undefined;
  showReadings: boolean;
  readOnly: boolean;
  onSelect: (id: string) => void;
  /** Wall mode: the page of the card's one project, if it has just one. */
  projectLink?: string;
  /** Wall mode: it belongs to a highlighted project. */
  related?: boolean;
  /** Wall mode: called with the card's project ids while pointed at or focused, with nothing after. */
  preview?: (projectIds?: readonly string[]) => void;
}

function GitLinks({ repositories, width }: { repositories: CardRepository[]; width: number }) {
  const labelled = repositories.length === 1 && width > 150;
  return (
    <>
      {repositories.map(({ link, url }, i) => (
        <a
          key={i}
          className="topo-git"
          href={url}
          target="_blank"
          rel="noopener noreferrer"
          title={repositoryTooltip(link)}
          aria-label={labelled ? undefined : `打开 Git 仓库 · ${link.name}`}
        >
          <GitBranch size={12} aria-hidden />
          {/* A shown branch leads the link's name, which goes on in hidden text. */}
          {labelled && (
            <>
              <span>{repositoryBranch(link) || "Git"}</span>
              <span className="visually-hidden"> 打开 Git 仓库 · {link.name}</span>
            </>
          )}
        </a>
      ))}
    </>
  );
}

/** One resource card. It is a button, or, with Git buttons on it, a box under a hit area. */
export const MapCard = memo(function MapCard(props: MapCardProps) {
  const { resource: r, place, width, readOnly, repositories } = props;
  const kind = shownKind(r);
  const body = (
    <>
      <span className="topo-kind">
        <KindIcon kind={kind} />
        <span className="topo-kind-label">{kindText(kind)}</span>
        <span className="topo-marks">
          {!readOnly && repositories.length > 0 && <GitLinks repositories={repositories} width={width} />}
          {props.status !== null && (
            <span title={statusLabel(props.status)} className="topo-lamp">
              <StatusLamp status={props.status} />
            </span>
          )}
        </span>
      </span>
      <span className="topo-name">{props.label}</span>
      {props.caption !== "" && <span className="topo-caption">{props.caption}</span>}
      {props.showReadings && (
        <span className="topo-readings">
          <ContainerReadings values={props.readings} />
        </span>
      )}
    </>
  );
  const { preview, projectLink } = props;
  // Focus moving between a card and its own Git buttons must not clear the preview in between.
  const hover = preview
    ? {
        onPointerEnter: (event: PointerEvent) => event.pointerType !== "touch" && preview(r.projectIds),
        onPointerLeave: (event: PointerEvent) => event.pointerType !== "touch" && preview(),
        onFocus: () => preview(r.projectIds),
        onBlur: (event: FocusEvent) => !event.currentTarget.contains(event.relatedTarget) && preview(),
      }
    : {};
  const common = {
    ...hover,
    className: "topo-node",
    "data-id": r.id,
    "data-kind": kind,
    "data-compact": width < 140 ? "" : undefined,
    "data-natural": props.natural ? "" : undefined,
    "data-related": props.related ? "" : undefined,
    title: props.tooltip,
    style: { left: place.x, top: place.y, width, height: place.height },
  };
  const select = () => props.onSelect(r.id);
  if (readOnly) {
    return (
      <div {...common} data-inert="">
        {body}
      </div>
    );
  }
  if (repositories.length > 0) {
    return (
      <div {...common} data-hit="">
        {projectLink ? (
          <Link className="topo-hit" to={projectLink} aria-label={props.label} title={props.tooltip} />
        ) : (
          <button type="button" className="topo-hit" aria-label={props.label} title={props.tooltip} onClick={select} />
        )}
        {body}
      </div>
    );
  }
  if (projectLink) {
    return (
      <Link {...common} to={projectLink}>
        {body}
      </Link>
    );
  }
  return (
    <button type="button" {...common} onClick={select}>
      {body}
    </button>
  );
});
