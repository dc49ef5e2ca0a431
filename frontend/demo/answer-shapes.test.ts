import { afterAll, beforeAll, describe, expect, it, vi } from "vitest";
import { activityCheck } from "../core/types/activity";
import { alertCheck } from "../core/types/alert";
import { channelCheck, channelTestAnswerShape } from "../core/types/channel";
import { collectorHistoryShape } from "../core/types/collector";
import { identityShape, writeAckShape } from "../core/types/identity";
import { dailyUsageShape, pointsCheck } from "../core/types/metric";
import { overviewShape } from "../core/types/overview";
import { projectCheck, projectDetailShape, projectSummaryCheck } from "../core/types/project";
import { deliveryDeskShape, repositoryLinkShape } from "../core/types/repository";
import { topologyAnswerShape } from "../core/types/resource";
import { serverCheck, serverDetailShape } from "../core/types/server";
import { agentStatusShape, modelDiscoveryShape, settingsShape } from "../core/types/settings";
import { list, object, problemsOf, str, type Check } from "../core/types/shape";
import { taskCheck } from "../core/types/task";
import { resourceUsageShape } from "../core/types/usage";
import { previewCheck, widgetCheck } from "../core/types/widget";
import { testBackend } from "./test-backend";

const chartBody = { type: "chart", title: "图", size: "lg", config: { series: [{ project: "prj_skills", metric: "api.up", label: "" }] } };
const rankingBody = { type: "ranking", title: "排行", size: "lg", order: 14, config: { series: [{ metric: "api.latency_ms", label: "API" }], agg: "avg" } };

const cases: [method: string, path: string, check: Check, body?: unknown][] = [
  ["GET", "/api/ping", object(identityShape)],
  ["GET", "/api/overview", object(overviewShape)],
  ["GET", "/api/projects", list(projectSummaryCheck)],
  ["POST", "/api/projects", projectCheck, { name: "新项目", description: "" }],
  ...["prj_skills", "prj_docs", "prj_gateway", "prj_brand"].flatMap((p): [string, string, Check][] => [
    ["GET", `/api/projects/${p}?range=7d`, object(projectDetailShape)],
    ["GET", `/api/projects/${p}/topology`, object(topologyAnswerShape)],
  ]),
  ["POST", "/api/projects/prj_skills/live?range=1h", object(projectDetailShape), {}],
  ["GET", "/api/boards/prj_skills", list(widgetCheck)],
  ...["1h", "6h", "24h", "7d", "30d"].map((r): [string, string, Check] => ["GET", `/api/boards/overview?range=${r}`, list(widgetCheck)]),
  ["GET", "/api/servers", list(serverCheck)],
  ...["local", "srv_hk1", "srv_sh1"].map((s): [string, string, Check] => ["GET", `/api/servers/${s}`, object(serverDetailShape)]),
  ["POST", "/api/servers/srv_hk1/live", object(serverDetailShape), {}],
  ["GET", "/api/collectors/col_sk_host/history?range=24h", object(collectorHistoryShape)],
  ["GET", "/api/collectors/col_sk_worker/history?range=7d", object(collectorHistoryShape)],
  ["GET", "/api/alerts?status=open", list(alertCheck)],
  ["GET", "/api/activity", list(activityCheck)],
  ["GET", "/api/tasks?project=prj_skills&limit=200", list(taskCheck)],
  ["GET", "/api/channels", list(channelCheck)],
  ["POST", "/api/channels/chn_bark/test", object(channelTestAnswerShape), {}],
  ["POST", "/api/channels", object<{ id: string }>({ id: str }), { type: "ntfy", name: "n", config: { topic: "t" } }],
  ["GET", "/api/settings", object(settingsShape)],
  ["PATCH", "/api/settings", object(settingsShape), { usageBucketMinutes: 30 }],
  ["POST", "/api/settings/models/discover", object(modelDiscoveryShape), { modelProtocol: "openai", baseUrl: "https://x.example" }],
  ["GET", "/api/agent/status", object(agentStatusShape)],
  ["GET", "/api/metrics?project=prj_skills&metric=cdn.visits_5m&range=24h&points=400&display=daily", object(dailyUsageShape)],
  ["GET", "/api/metrics?project=prj_skills&metric=srv.hk1.cpu_pct&range=7d&points=288", pointsCheck],
  ["GET", "/api/metrics?project=prj_skills", list(str)],
  ["GET", "/api/projects/prj_skills/resources/res_sk_cdn/cdn-usage?range=30d", object(resourceUsageShape)],
  ["GET", "/api/projects/prj_brand/resources/res_brand_web/usage?range=", object(resourceUsageShape)],
  ["GET", "/api/repository-links", list(object(repositoryLinkShape))],
  ...["prj_skills", "prj_docs"].map((p): [string, string, Check] => ["GET", `/api/projects/${p}/delivery`, object(deliveryDeskShape)]),
  ["POST", "/api/widgets/preview", previewCheck, { id: "wdg_sk_visits", range: "24h", view: { inputs: [] } }],
  ["POST", "/api/widgets/preview", previewCheck, { view: { inputs: [{ project: "prj_docs", metric: "web.up", label: "" }] } }],
  ["POST", "/api/projects/overview/widgets", widgetCheck, chartBody],
  ["POST", "/api/projects/prj_skills/widgets", widgetCheck, rankingBody],
  ["PATCH", "/api/widgets/wdg_sk_cpu", object(writeAckShape), { view: {}, title: "CPU" }],
  ["PATCH", "/api/resources/res_sk_api", object(writeAckShape), { serverId: "" }],
  ["POST", "/api/anything/else", object(writeAckShape), {}],
];

describe("every answer a view reads has the fields of its shape", () => {
  // The demo runs without any server: none of these answers may reach for the network.
  const network = vi.fn(() => {
    throw new Error("the demo must not use the network");
  });
  beforeAll(() => {
    vi.stubGlobal("fetch", network);
    vi.stubGlobal("XMLHttpRequest", network);
    vi.stubGlobal("WebSocket", network);
    vi.stubGlobal("EventSource", network);
  });
  afterAll(() => {
    vi.unstubAllGlobals();
    expect(network).not.toHaveBeenCalled();
  });

  it.each(cases)("%s %s", async (method, path, check, body) => {
    const answer = await testBackend().send(method, path, body);
    expect(problemsOf(check, answer)).toEqual([]);
  });
});
