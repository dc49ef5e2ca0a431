import { overview, projectDetail, projectLive, projectSummaries, topologyAnswer } from "./answers/projects";
import { findBoardWidget, inputSeries, overviewBoard, projectBoard } from "./answers/boards";
import { deliveryAnswer } from "./answers/delivery";
import { externalAgentRoutes } from "./answers/external-keys";
import { repositoryLinks } from "./answers/repositories";
import { collectorHistory, serverDetail, serverList, serverLive } from "./answers/servers";
import { deleteChannel, discoverModels, settingsAnswer, writeChannel, writeSettings } from "./answers/settings";
import { newestFirst } from "./answers/tasks";
import { browserShareStore, publicStatus, readShares, writeShares } from "./answers/shares";
import { runAction, runCollector, writeCollector } from "./answers/collectors";
import { deleteResource, patchProject } from "./answers/project-writes";
import { cdnUsage, metricsAnswer, resourceUsage } from "./answers/usage";
import { startUpgrade, upgradeStatus } from "./answers/upgrade";
import { createChart, createProject, createRanking, patchResource, writeSource, writeWidget } from "./answers/writes";
import { checkRange, rangeHours } from "./clock";
import { AGENT_STATUS } from "./data/settings";
import type { Route, RouteContext } from "./router";
import { findProject, findResource, type DemoState } from "./state";

const ok = { ok: true };

/** The answers by path, tried in order; the first that fits answers. */
export function demoRoutes(state: DemoState): Route[] {
  const bodyType = (type: string) => (ctx: RouteContext) => ctx.body.type === type;
  const shares = browserShareStore();
  return [
    { method: "GET", pattern: "api/shared-boards", answer: () => readShares(state, shares) },
    {
      method: "POST",
      pattern: "api/shared-boards",
      answer: (c) =>
        c.body.op === "list"
          ? readShares(state, shares)
          : c.body.op === "read"
            ? publicStatus(state, shares, c.body.token, c.now)
            : writeShares(state, shares, c.body),
    },
    { method: "POST", pattern: "api/public/status", answer: (c) => publicStatus(state, shares, c.body.token, c.now) },
    ...externalAgentRoutes(state),
    { pattern: "api/repository-links", answer: () => repositoryLinks(state) },
    { pattern: "api/projects/:p/delivery/*", answer: (c) => deliveryAnswer(state, c.params.p, c.method, c.body, c.now * 1000) },
    {
      method: "POST",
      pattern: "api/projects/:p/widgets",
      when: bodyType("ranking"),
      answer: (c) => createRanking(state, c.params.p, c.body, c.now),
    },
    {
      pattern: "api/widgets/preview",
      answer: (c) => {
        const range = checkRange(c.body.range);
        const view = c.body.view as { inputs?: unknown } | undefined;
        const inputs = inputSeries(state, view?.inputs, "", c.now, rangeHours(range));
        const widget = typeof c.body.id === "string" ? findBoardWidget(state, c.body.id, c.now, range) : undefined;
        return widget ? { ...widget.data, inputs } : { series: inputs };
      },
    },
    { method: "WRITE", pattern: "api/projects/:p/sources", answer: (c) => writeSource(state, c.params.p, c.body, c.now) },
    {
      method: "POST",
      pattern: "api/projects/:p/widgets",
      when: bodyType("chart"),
      answer: (c) => createChart(state, c.params.p, c.body, c.now),
    },
    { method: "WRITE", pattern: "api/widgets/:w", answer: (c) => writeWidget(state, c.method, c.params.w, c.body, c.now) },
    { method: "POST", pattern: "api/servers/:s/live", answer: (c) => serverLive(state, c.params.s, c.now) },
    { method: "GET", pattern: "api/servers/:s", answer: (c) => serverDetail(state, c.params.s) },
    { pattern: "api/ping", answer: () => ({ app: "tervala", version: "demo", name: "demo" }) },
    { pattern: "api/overview", answer: (c) => overview(state, c.now) },
    { method: "POST", pattern: "api/projects", answer: (c) => createProject(state, c.body, c.now) },
    { method: "GET", pattern: "api/projects", answer: (c) => projectSummaries(state, c.now) },
    { method: "POST", pattern: "api/projects/:p/live", answer: (c) => projectLive(state, c.params.p, c.query.range, c.now) },
    {
      method: "GET",
      pattern: "api/projects/:p/resources/:r/cdn-usage",
      answer: (c) => {
        const resource = findResource(state, c.params.r);
        return resource ? cdnUsage(resource.provider === "edgeone", c.query.range, c.now) : {};
      },
    },
    {
      method: "GET",
      pattern: "api/projects/:p/resources/:r/usage",
      answer: (c) => resourceUsage(state, c.params.p, findResource(state, c.params.r), c.query.range, c.now),
    },
    { method: "GET", pattern: "api/projects/:p/topology", answer: (c) => topologyAnswer(state, c.params.p) },
    { method: "PATCH", pattern: "api/projects/:p", answer: (c) => patchProject(state, c.params.p, c.body, c.now) },
    { method: "GET", pattern: "api/projects/:p", answer: (c) => projectDetail(state, c.params.p, c.query.range, c.now) },
    { pattern: "api/boards/overview", answer: (c) => overviewBoard(state, c.now, c.query.range) },
    { pattern: "api/boards/:p", answer: (c) => (findProject(state, c.params.p) ? projectBoard(state, c.params.p, c.now) : []) },
    { method: "PATCH", pattern: "api/resources/:r", answer: (c) => patchResource(state, c.params.r, c.body) },
    { method: "DELETE", pattern: "api/resources/:r", answer: (c) => deleteResource(state, c.params.r) },
    { method: "POST", pattern: "api/collectors/:c/run", answer: (c) => runCollector(state, c.params.c, c.now) },
    { method: "WRITE", pattern: "api/collectors/:c", answer: (c) => writeCollector(state, c.method, c.params.c, c.body) },
    { method: "POST", pattern: "api/actions/:a/run", answer: (c) => runAction(state, c.params.a, c.now) },
    { method: "GET", pattern: "api/collectors/:c/history", answer: (c) => collectorHistory(state, c.params.c, c.query.range, c.now) },
    { method: "GET", pattern: "api/servers", answer: () => serverList(state) },
    {
      pattern: "api/alerts",
      answer: (c) => {
        const status = c.query.status ?? "";
        if (!status) return state.alerts;
        return state.alerts.filter((a) => (status === "open" ? a.status !== "resolved" : a.status === status));
      },
    },
    { pattern: "api/activity", answer: () => state.activity },
    {
      pattern: "api/tasks",
      answer: (c) => newestFirst(c.query.project ? state.tasks.filter((t) => t.projectId === c.query.project) : state.tasks),
    },
    { method: "GET", pattern: "api/channels/*", answer: () => state.channels },
    { method: "WRITE", pattern: "api/channels/:id/test", answer: () => ({ demo: true, sent: false }) },
    {
      method: "DELETE",
      pattern: "api/channels/:id",
      answer: (c) => {
        deleteChannel(state, c.params.id);
        return ok;
      },
    },
    { method: "WRITE", pattern: "api/channels", answer: (c) => writeChannel(state, undefined, c.body) },
    { method: "WRITE", pattern: "api/channels/:id", answer: (c) => writeChannel(state, c.params.id, c.body) },
    { pattern: "api/settings", answer: (c) => (c.method === "GET" ? settingsAnswer(state) : writeSettings(state, c.body)) },
    { pattern: "api/settings/models/discover", answer: (c) => discoverModels(c.body) },
    { pattern: "api/agent/status", answer: () => AGENT_STATUS },
    { method: "GET", pattern: "api/update", answer: (c) => upgradeStatus(state, c.nowMs ?? c.now * 1000) },
    { method: "POST", pattern: "api/update", answer: (c) => startUpgrade(state, c.nowMs ?? c.now * 1000) },
    { method: "GET", pattern: "api/metrics", answer: (c) => metricsAnswer(state, c.query, c.now) },
  ];
}

/** Any other path: a write is acknowledged as a demo, a read answers an empty list. */
export function fallbackAnswer(ctx: RouteContext): unknown {
  return ctx.method === "GET" ? [] : { ok: true, demo: true };
}
