import { iso } from "../clock";
import type { Route } from "../router";
import type { DemoState } from "../state";

type Body = Record<string, unknown>;

/** A key as the demo keeps it: the listing's fields, created in this page's life only. */
interface DemoKey {
  id: string;
  name: string;
  scope: "panel" | "ops";
  credentials: string[];
  createdAt: string;
  expiresAt: number;
}

const DAYS_30 = 30 * 86_400;
/** What every demo key starts with; the rest is the key's id, so nothing secret is made. */
export const DEMO_KEY_PREFIX = "tvsk_demo_";

// The keys of each demo, empty at start and gone on reload.
const keyLists = new WeakMap<DemoState, DemoKey[]>();

function keysOf(state: DemoState): DemoKey[] {
  let keys = keyLists.get(state);
  if (!keys) keyLists.set(state, (keys = []));
  return keys;
}

/** One credential per project: its report key. */
const credentials = (state: DemoState) => state.projects.map((p) => ({ id: "ingest-" + p.id, name: p.name + " · 项目上报", kind: "ingest", target: p.id }));

function createKey(state: DemoState, body: Body, now: number): DemoKey {
  const known = new Set(credentials(state).map((c) => c.id));
  const granted = Array.isArray(body.credentials) ? body.credentials.filter((id): id is string => typeof id === "string" && known.has(id)) : [];
  const name = typeof body.name === "string" ? body.name.trim().slice(0, 60) : "";
  if (name === "") throw new Error("请填写 Agent 名称");
  const key: DemoKey = {
    id: state.nextId(),
    name,
    scope: body.scope === "ops" ? "ops" : "panel",
    credentials: [...new Set(granted)],
    createdAt: iso(now),
    expiresAt: now + DAYS_30,
  };
  keysOf(state).push(key);
  return key;
}

function withKey(state: DemoState, id: string, method: string): unknown {
  const keys = keysOf(state);
  const at = keys.findIndex((k) => k.id === id);
  if (at < 0) throw new Error("密钥不存在");
  if (method === "DELETE") {
    keys.splice(at, 1);
    return { ok: true };
  }
  return { token: DEMO_KEY_PREFIX + id };
}

const PANEL_TOOLS = ["tv_overview", "tv_query_metrics", "tv_get_widget", "tv_preview_widget", "tv_update_widget_view", "tv_upsert_widget", "tv_set_topology"];
const OPS_TOOLS = ["tv_server_discover", "tv_docker_scan", "tv_upsert_collector", "tv_upsert_alert_rule", "tv_memory", "tv_server_exec", "tv_delivery"];

const toolsFor = (scope: string | undefined) => (scope === "panel" ? PANEL_TOOLS : [...PANEL_TOOLS, ...OPS_TOOLS]);

/** The schema as the preview reads it: the tools of a scope, each called by POST. */
function schema(scope: string | undefined) {
  const checked = scope === "panel" ? "panel" : "ops";
  return { scope: checked, tools: toolsFor(checked).map((name) => ({ name, method: "POST", path: "/tools/" + name })) };
}

function skill(scope: string | undefined): string {
  const lines = toolsFor(scope).map((t) => "- " + t);
  const head = scope === "panel" ? "# Tervala 面板编辑（演示）" : "# Tervala 运维面板（演示）";
  return [head, "", "演示数据，不连接真实服务器。", "", "## 工具", ...lines].join("\n");
}

/** The external-agent paths of the demo: keys, the key actions and the documents. */
export function externalAgentRoutes(state: DemoState): Route[] {
  return [
    { method: "GET", pattern: "api/external-agent/keys", answer: () => ({ keys: keysOf(state), credentials: credentials(state) }) },
    { method: "POST", pattern: "api/external-agent/keys", answer: (c) => createKey(state, c.body, c.now) },
    { pattern: "api/external-agent/keys/:id/*", answer: (c) => withKey(state, c.params.id, c.method) },
    { method: "GET", pattern: "api/external-agent/schema", answer: (c) => schema(c.query.scope) },
    { method: "GET", pattern: "api/v1/external-agent/schema", answer: (c) => schema(c.query.scope) },
    { method: "GET", pattern: "api/v1/external-agent/SKILL.md", answer: (c) => skill(c.query.scope) },
    {
      method: "GET",
      pattern: "api/v1/external-agent/docs.md",
      answer: (c) => skill(c.query.scope) + "\n\n每个工具以 POST /tools/{工具名} 调用，读取应答的 result。",
    },
    { method: "GET", pattern: "api/protocol.md", answer: () => "# Tervala 运维协议（演示）\n\n先读取 /overview，再按需调用工具。" },
  ];
}
