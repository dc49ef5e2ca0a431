import { useCallback, useId, useMemo, useState } from "react";
import type { Collector, CollectorSummary } from "../../core/types/collector";
import type { Server } from "../../core/types/server";
import { MapViewport } from "../viewport";
import { cardCaption, cardRepositories, cardStatus, cardTooltip, diskCount, dockerSample, mapSummary, usageCollector } from "./card-facts";
import { buildGraph, inferredTopology } from "./graph";
import { MonitorDetailDialog } from "../host-monitoring";
import { cardLabel } from "./hosts";
import { layeredLayout, showsReadings } from "./layered-layout";
import type { MapLayoutFn } from "./layout-types";
import { MapCard } from "./MapCard";
import { MapFrame } from "./MapFrame";
import { MapWires } from "./MapWires";
import { cleanResources, validTopology } from "./normalise";
import { useRepositoryLinks } from "./repository-links";
import { ResourceDialog } from "./ResourceDialog";
import { ProjectChoiceDialog } from "./ProjectChoiceDialog";
import type { LayoutArrow } from "./layout-types";
import "./map.css";

/** Wall mode: the overview's map of every project, laid out by the wall layout it brings along. */
export interface WallMode {
  /** Project id → name, for captions. */
  projectNames: Readonly<Record<string, string>>;
  /** Ids of the projects to highlight, or null. */
  highlighted: readonly string[] | null;
  /** Called with a card's project ids while it is pointed at or focused, and with nothing after. */
  preview: (projectIds?: readonly string[]) => void;
  /** The wall layout that places the cards in lanes. */
  layout: MapLayoutFn;
}

export interface ArchitectureMapProps {
  /** Resource records as the server sent them; malformed entries are skipped. */
  resources: unknown;
  /** Collector summaries: the status lamps and the detail dialog's collectors. */
  collectors?: readonly CollectorSummary[];
  /** A topology configuration; without a valid one the links are inferred. */
  config?: unknown;
  /** The project's name, used by inferred links. */
  projectName?: string;
  /** Server records for the frames. */
  servers?: readonly Server[];
  /** Full collector records: card readings and server usage. */
  samples?: readonly Collector[];
  /** Filters repository links; enables the usage panel and the container monitor button. */
  projectId?: string;
  /** The server detail page: no frames, groups in captions, unlinked cards dealt into columns. */
  onServer?: boolean;
  /** The public board: no requests, inert cards. */
  readOnly?: boolean;
  wall?: WallMode;
}

const NONE: readonly never[] = [];
const list = <T,>(value: readonly T[] | undefined): readonly T[] => (Array.isArray(value) ? value : NONE);

/**
 * The architecture map: the project's resources as cards joined by dashed arrows, framed per
 * server, inside the pan-and-zoom viewport. The graph and its layout are computed once per input
 * and width; hovering, panning and zooming do not lay it out again.
 */
export function ArchitectureMap(props: ArchitectureMapProps) {
  const { projectName = "", projectId, onServer = false, readOnly = false, wall } = props;
  const collectors = list(props.collectors);
  const servers = list(props.servers);
  const samples = list(props.samples);
  // null until the viewport has measured its area: laying out for a guessed width would only be thrown away.
  const [width, setWidth] = useState<number | null>(null);
  const [selected, setSelected] = useState<string | null>(null);
  const [monitor, setMonitor] = useState<{ id: string; name: string } | null>(null);
  const summaryId = useId();
  const repositoryLinks = useRepositoryLinks(!readOnly);

  const resources = useMemo(() => cleanResources(props.resources), [props.resources]);
  const topology = useMemo(() => validTopology(props.config), [props.config]);
  const graph = useMemo(() => buildGraph(resources, topology ?? inferredTopology(resources, projectName)), [resources, topology, projectName]);

  const serverById = useMemo(() => new Map(servers.filter((s) => s && typeof s.id === "string").map((s) => [s.id, s])), [servers]);
  const disks = useMemo(() => {
    let most = 0;
    for (const r of graph.nodes.values()) {
      if (r.serverId !== "") most = Math.max(most, diskCount(usageCollector(r.serverId, samples, serverById.get(r.serverId))));
    }
    return most;
  }, [graph, samples, serverById]);

  const wallLayout = wall?.layout;
  const layout = useMemo(() => {
    if (width === null) return null;
    return wallLayout ? wallLayout(graph, width, disks) : layeredLayout(graph, width, disks, { onServer });
  }, [graph, width, disks, onServer, wallLayout]);

  const select = useCallback((id: string) => setSelected(id), []);
  const isWall = wall !== undefined;
  const projectNames = wall?.projectNames;
  const preview = wall?.preview;

  // The names of each card's linked cards, for the wall's tooltips.
  const linkedNames = useMemo(() => {
    const names = new Map<string, string[]>();
    if (!isWall) return names;
    const note = (id: string, other: string) => {
      const r = graph.nodes.get(other);
      const list = names.get(id) ?? names.set(id, []).get(id)!;
      if (r && !list.includes(r.name)) list.push(r.name);
    };
    for (const e of graph.edges) {
      note(e.from, e.to);
      note(e.to, e.from);
    }
    return names;
  }, [graph, isWall]);

  // Everything a card shows, once per input: a selection or a dialog does not rebuild it.
  const cards = useMemo(() => {
    if (!layout) return [];
    return layout.order.map((id) => {
      const r = graph.nodes.get(id)!;
      const sample = dockerSample(r, samples);
      const readings = isWall ? r.container !== "" || r.kind === "container" || sample !== undefined : showsReadings(r);
      return {
        resource: r,
        place: layout.positions.get(id)!,
        label: cardLabel(r),
        caption: cardCaption(r, { wall: isWall, onServer, groups: graph.groups, projectNames, nodeWidth: layout.nodeWidth }),
        tooltip: isWall ? cardTooltip(r, linkedNames.get(id) ?? []) : cardTooltip(r),
        projectLink: isWall && r.projectIds.length === 1 ? "/projects/" + encodeURIComponent(r.projectIds[0]) : undefined,
        status: cardStatus(r, collectors, isWall ? sample : undefined),
        repositories: readOnly ? [] : cardRepositories(r, repositoryLinks, projectId),
        readings: readings ? sample?.lastValues : undefined,
        showReadings: readings,
      };
    });
  }, [layout, graph, samples, collectors, isWall, onServer, projectNames, readOnly, repositoryLinks, projectId, linkedNames]);

  // Highlighting changes only which cards and arrows stand out, never the layout.
  const highlighted = wall?.highlighted;
  const related = useMemo(() => {
    if (!highlighted || highlighted.length === 0) return null;
    const on = new Set(highlighted);
    const ids = new Set<string>();
    for (const [id, r] of graph.nodes) if (r.projectIds.some((p) => on.has(p))) ids.add(id);
    return ids;
  }, [graph, highlighted]);
  const isLinked = useMemo(() => (related ? (a: LayoutArrow) => related.has(a.edge.from) && related.has(a.edge.to) : undefined), [related]);
  const closeChoice = useCallback(() => {
    setSelected(null);
    preview?.();
  }, [preview]);

  if (topology === null && resources.length === 0) {
    return <p className="muted topo-empty">还没有关联资源。在 Agent 中描述你的部署方式，例如“前端在 EdgeOne，后端是 hk-api-1 上的 api 容器”。</p>;
  }
  if (graph.nodes.size === 0) return <p className="muted topo-empty">架构中的资源已移除</p>;

  const chosen = selected !== null ? graph.nodes.get(selected) : undefined;

  return (
    <div className="arch-map">
      <p id={summaryId} className="topo-summary">
        {mapSummary(cards.map((c) => c.status))}
      </p>
      <MapViewport
        key={projectId ?? ""}
        width={layout?.width ?? 0}
        height={layout?.height ?? 0}
        wall={isWall}
        alignWidth={layout !== null && !layout.natural}
        serverPage={onServer}
        onWidth={setWidth}
        describedBy={summaryId}
      >
        {layout && (
          <>
            {layout.lanes?.map((lane) => (
              <div key={lane.name} className="wall-layer" style={{ left: lane.x, width: layout.nodeWidth }}>
                {lane.name}
              </div>
            ))}
            {layout.frames.map((frame, i) => {
              const server = frame.serverId !== undefined ? serverById.get(frame.serverId) : undefined;
              const collector = frame.serverId !== undefined ? usageCollector(frame.serverId, samples, server) : undefined;
              const open =
                !readOnly && collector && typeof collector.id === "string"
                  ? () => setMonitor({ id: collector.id, name: server?.name || "服务器详情" })
                  : undefined;
              return <MapFrame key={i} frame={frame} server={server} collector={collector} narrow={layout.nodeWidth < 200} onOpen={open} />;
            })}
            <MapWires arrows={layout.arrows} width={layout.width} height={layout.height} isLinked={isLinked} />
            {cards.map((card) => (
              <MapCard
                key={card.resource.id}
                {...card}
                width={layout.nodeWidth}
                natural={layout.natural}
                readOnly={readOnly}
                onSelect={select}
                related={related?.has(card.resource.id)}
                preview={preview}
              />
            ))}
          </>
        )}
      </MapViewport>
      {chosen && wall && <ProjectChoiceDialog resource={chosen} projectNames={wall.projectNames} onClose={closeChoice} />}
      {chosen && !wall && (
        <ResourceDialog
          resource={chosen}
          graph={graph}
          collectors={collectors}
          repositories={repositoryLinks}
          servers={servers}
          projectId={projectId}
          onClose={() => setSelected(null)}
        />
      )}
      {monitor && <MonitorDetailDialog id={monitor.id} name={monitor.name} onClose={() => setMonitor(null)} />}
    </div>
  );
}
