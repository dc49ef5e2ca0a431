import { useQueries, useQuery, type UseQueryResult } from "@tanstack/react-query";
import { ArrowLeft } from "lucide-react";
import { useCallback, useMemo, useState } from "react";
import { Link } from "react-router-dom";
import { isRecord } from "../../core/types/loose";
import { ListSkeleton, MapSkeleton, PanelBoundary } from "../../core/ui";
import type { Collector, CollectorSummary } from "../../core/types/collector";
import type { Server } from "../../core/types/server";
import { ArchitectureMap, wallLayout, wallMerge, type WallMode } from "../../widgets/map";
import { FullscreenButton } from "./FullscreenButton";
import { healthLiveQuery, healthOverviewQuery, healthServersQuery, healthTopologyQuery } from "./health-queries";
import { HostCard } from "./HostCard";
import { badgeSummary, badgeTitle, liveSummary, type LiveRead } from "./live-label";
import { TrafficTrend } from "./TrafficTrend";
import type { TrafficRow } from "./traffic";
import { useRefreshClock } from "./use-refresh-clock";
import { useSameJson, useSameList } from "./use-same-list";
import "./health.css";

const list = (value: unknown): unknown[] => (Array.isArray(value) ? value : []);
const text = (value: unknown) => (typeof value === "string" ? value : "");

/** A query as the live label reads it. */
const asRead = (q: UseQueryResult<unknown>): LiveRead => ({
  failed: q.isError,
  paused: q.isPaused,
  updatedAt: q.dataUpdatedAt,
  data: q.data,
});

const messageOf = (error: unknown) => (error instanceof Error && error.message ? error.message : "加载失败");

/** The rows of the overview answer that name a project. */
function projectRows(overview: unknown): { raw: unknown; row: TrafficRow }[] {
  const rows = isRecord(overview) ? list(overview.projects) : [];
  return rows.flatMap((raw) => {
    const project = isRecord(raw) && isRecord(raw.project) ? raw.project : null;
    const id = project ? text(project.id) : "";
    return id !== "" ? [{ raw, row: { id, name: text(project!.name) || id } }] : [];
  });
}

/**
 * The wall: one architecture map of every project, a card per server and the traffic of all
 * projects over the last day, refreshed every 15 s while visible, without the frame around it.
 */
export default function HealthPage() {
  const now = useRefreshClock();
  const [highlighted, setHighlighted] = useState<readonly string[] | null>(null);

  const overview = useQuery(healthOverviewQuery());
  const serverList = useQuery(healthServersQuery());
  const rows = useMemo(() => projectRows(overview.data), [overview.data]);
  // Servers with an id, each once.
  const servers = useMemo(() => {
    const seen = new Set<string>();
    return list(serverList.data).filter((s): s is Record<string, unknown> & { id: string } => {
      if (!isRecord(s) || typeof s.id !== "string" || s.id === "" || seen.has(s.id)) return false;
      seen.add(s.id);
      return true;
    });
  }, [serverList.data]);

  const topologyReads = useQueries({ queries: rows.map(({ row }) => healthTopologyQuery(row.id)) });
  const liveReads = useQueries({ queries: servers.map((s) => healthLiveQuery(s.id)) });
  const topologies = useSameList(topologyReads.map((q) => q.data));
  const liveAnswers = useSameList(liveReads.map((q) => q.data));

  // The merge and the map's inputs, once per set of answers: an unchanged tick rebuilds nothing.
  const merged = useMemo(() => {
    const samples = liveAnswers.flatMap((answer) => (isRecord(answer) ? list(answer.samples) : []));
    const maps = topologies.map((t) => (isRecord(t) ? t : undefined));
    return wallMerge(
      rows.map((r) => r.raw),
      maps,
      samples,
    );
  }, [rows, topologies, liveAnswers]);
  const mapServers = useMemo(
    () =>
      servers.map((s, i) =>
        isRecord(liveAnswers[i]) && isRecord((liveAnswers[i] as { server?: unknown }).server) ? (liveAnswers[i] as { server: Server }).server : s,
      ),
    [servers, liveAnswers],
  );
  const collectors = useMemo(
    () => rows.flatMap(({ raw }) => (isRecord(raw) ? list(raw.collectors) : [])).filter(isRecord) as unknown as CollectorSummary[],
    [rows],
  );
  const resources = useSameJson(merged.resources);
  const config = useSameJson(merged.config);
  const readings = useMemo(() => [...merged.readings.values()] as Collector[], [merged]);
  const trafficRows = useMemo(() => rows.map((r) => r.row), [rows]);

  const preview = useCallback((ids?: readonly string[]) => setHighlighted(ids && ids.length > 0 ? ids : null), []);
  const projectNames = useMemo(() => Object.fromEntries(trafficRows.map((r) => [r.id, r.name])), [trafficRows]);
  const wall = useMemo<WallMode>(() => ({ projectNames, highlighted, preview, layout: wallLayout }), [projectNames, highlighted, preview]);

  const reads = liveReads.map(asRead);
  const baseFailed = overview.isError || serverList.isError || overview.isPaused || serverList.isPaused;
  const badge = badgeSummary({ failed: baseFailed, loading: overview.isPending || serverList.isPending }, reads, now);
  const topologyFailed = topologyReads.some((q) => q.isError);
  const baseError = overview.error ?? serverList.error;

  let mapArea;
  if (overview.data === undefined || serverList.data === undefined) {
    mapArea = baseError ? <p className="notice error">{messageOf(baseError)}</p> : <MapSkeleton height={420} />;
  } else {
    mapArea = (
      <>
        {/* A failed refresh keeps the map of the last answers and says so. */}
        {baseError && <p className="notice error">{messageOf(baseError)}</p>}
        {resources.length === 0 ? (
          <p className="muted health-empty">暂无关联资源</p>
        ) : (
          <ArchitectureMap resources={resources} config={config} servers={mapServers as Server[]} collectors={collectors} samples={readings} wall={wall} />
        )}
      </>
    );
  }

  return (
    <div className="health-page">
      <h1 className="visually-hidden">系统健康总览</h1>
      <div className="health-main">
        <div className="health-tools">
          <Link to="/" className="health-back" title="返回总控台">
            <ArrowLeft size={16} aria-hidden />
            <span className="visually-hidden">返回总控台 · </span>
            <span>系统健康总览</span>
          </Link>
          <span className="health-live" data-live={badge.label === "LIVE" ? "" : undefined} title={badgeTitle(badge)}>
            <span className="health-live-dot" aria-hidden />
            {badge.label === "LIVE" ? "实时" : badge.label}
            {badge.newest !== null && <span className="health-live-clock">{new Date(badge.newest).toLocaleTimeString("zh-CN", { hour12: false })}</span>}
          </span>
          {topologyFailed && <span className="muted health-note">部分连线按上游关系显示</span>}
          <span className="health-tools-end">
            <FullscreenButton />
          </span>
        </div>
        <section className="health-map" aria-label="全局资源架构图">
          <PanelBoundary>{mapArea}</PanelBoundary>
        </section>
      </div>
      <aside className="health-aside" aria-label="服务器和资源流量">
        <PanelBoundary>
          {serverList.data === undefined ? (
            serverList.isError ? (
              <p className="notice error">{messageOf(serverList.error)}</p>
            ) : (
              <ListSkeleton rows={3} />
            )
          ) : (
            <div className="health-hosts">
              {mapServers.map((server, i) => (
                <HostCard key={servers[i].id} id={servers[i].id} server={server} label={liveSummary([reads[i]], now).label} now={now} />
              ))}
            </div>
          )}
        </PanelBoundary>
        <PanelBoundary>
          <TrafficTrend
            rows={trafficRows}
            board={overview.data !== undefined ? ((isRecord(overview.data) ? overview.data.board : undefined) ?? []) : overview.isError ? [] : undefined}
            topologies={topologies}
            now={now}
            highlighted={highlighted}
            onHighlight={setHighlighted}
          />
        </PanelBoundary>
      </aside>
    </div>
  );
}
