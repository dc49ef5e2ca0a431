import { issueTicket } from "../delivery-desk";
import { P1, P2 } from "../data/ids";
import { deskOf, findProject, type DemoState } from "../state";
import type { Script } from "./runner";
import * as T from "./script-texts";

// The reply rules of the scripted Agent, tried in order, and the onboarding's follow-up.

export type Rule = "ticket" | "query" | "onboarding" | "demo";

const QUERY_WORDS = ["docker", "容器", "扫描", "负载", "异常", "查询", "运行状况", "流量", "最近失败"];
const ONBOARDING_WORDS = ["cloudflare", "cf", "wrangler", "短链"];

/** Which rule answers a prompt; `staged` says the session's onboarding has asked already. */
export function ruleFor(text: string, staged: boolean): Rule {
  const lower = text.toLowerCase();
  if (text.includes("工单") || /交给\s*codex/i.test(text)) return "ticket";
  if (QUERY_WORDS.some((w) => lower.includes(w))) return "query";
  if (ONBOARDING_WORDS.some((w) => lower.includes(w)) || !staged) return "onboarding";
  return "demo";
}

/** Runs the reply to a prompt after its first pause; resolves "waiting" when it ends on a question. */
export async function reply(script: Script, state: DemoState, text: string): Promise<"done" | "waiting"> {
  await script.wait(400);
  switch (ruleFor(text, script.session.stage !== undefined)) {
    case "ticket":
      await ticket(script, state);
      return "done";
    case "query":
      await query(script, text);
      return "done";
    case "onboarding":
      await onboarding(script, state);
      return "waiting";
    default:
      await script.stream(T.DEMO_LINE);
      return "done";
  }
}

async function ticket(script: Script, state: DemoState): Promise<void> {
  const projectId = script.session.projectId || P1;
  const project = findProject(state, projectId);
  const alert = state.alerts.find((a) => a.projectId === projectId);
  if (!project || !alert) {
    await script.stream(T.NO_ALERT_LINE);
    return;
  }
  const desk = deskOf(state, projectId);
  const request = { op: "issue", ticket: { alertId: alert.id, repoId: desk.repos[0]?.id ?? "", suggestion: T.TICKET_SUGGESTION } };
  const filed = issueTicket(
    desk,
    project.name,
    state.alerts.filter((a) => a.projectId === projectId),
    request.ticket,
    script.io.clock(),
  );
  script.done("tv_delivery", request, JSON.stringify({ ticketId: filed.id, projectId, prompt: filed.prompt, title: filed.title }));
  await script.stream(T.TICKET_LINE);
}

async function query(script: Script, text: string): Promise<void> {
  const lower = text.toLowerCase();
  const docker = lower.includes("docker") || text.includes("容器");
  await script.stream(docker ? T.DOCKER_PLAN : T.QUERY_PLAN, "thinking");
  if (docker) {
    await script.tool("tv_docker_scan", { server_id: "local" }, JSON.stringify({ containers: T.CONTAINERS }, null, 2), 700, T.DOCKER_PROGRESS);
    await script.stream(T.DOCKER_SUMMARY);
    return;
  }
  if (text.includes("负载")) await script.tool("tv_server_exec", { server_id: "local", command: T.LOAD_COMMAND }, T.LOAD_RESULT, 2400);
  await script.tool("tv_overview", {}, T.OVERVIEW_RESULT);
  await script.stream(T.QUERY_DONE);
}

async function onboarding(script: Script, state: DemoState): Promise<void> {
  const O = T.ONBOARDING;
  await script.tool("tv_overview", {}, T.OVERVIEW_RESULT, 500);
  await script.tool("bash", { command: O.install }, O.installResult, 1400);
  await script.tool("bash", { command: O.login }, O.loginResult, 900);
  script.check();
  script.add(
    script.item("link", "", {
      link: { url: T.AUTH_URL, title: O.linkTitle, provider: "cloudflare", instructions: O.instructions, relay: true, done: false },
    }),
  );
  await script.wait(600);
  await script.stream(O.sent);
  await script.stream(O.found);
  script.check();
  const requestId = `ask_demo_${state.currentIdentity()}`;
  state.nextId(); // the counter moves on, so a later question cannot take the same id
  script.add(
    script.item(
      "ask",
      "",
      {
        ask: {
          requestId,
          title: O.askTitle,
          kind: "ask",
          answered: false,
          answer: {},
          questions: [{ id: "q1", question: O.question, multi: true, options: T.SITES }],
        },
      },
      requestId,
    ),
  );
  script.session.pending = { requestId, run: script.run };
  script.session.stage = "ask";
}

/** The chosen sites of an answer to the onboarding question: its "q1", else the first site. */
export function chosenSites(answer: unknown): string {
  const q1 = answer && typeof answer === "object" && !Array.isArray(answer) ? (answer as Record<string, unknown>).q1 : undefined;
  const picked = Array.isArray(q1) ? q1.filter((s): s is string => typeof s === "string" && s.trim() !== "") : [];
  return picked.length > 0 ? picked.join("、") : T.SITES[0].label;
}

export async function followUp(script: Script, answer: unknown): Promise<void> {
  const sites = chosenSites(answer);
  await script.wait(300);
  await script.tool("tv_upsert_resource", { project_id: P2, kind: "cdn", provider: "cloudflare", name: sites }, JSON.stringify({ ok: true }), 500);
  await script.tool(
    "bash",
    { command: T.ANALYTICS_SCRIPT },
    JSON.stringify({ metrics: { requests_5m: 2731, traffic_mb_5m: 412.6, cache_hit_pct: 91.4 }, message: "ok" }),
    900,
  );
  await script.tool(
    "tv_upsert_collector",
    { project_id: P2, name: "Cloudflare 流量", type: "command", interval_sec: 300, metric_prefix: "cf." },
    JSON.stringify({ ok: true }),
    700,
  );
  await script.tool(
    "tv_upsert_widget",
    { project_id: P2, title: "今日请求数", type: "stat", pinned: true, config: { metric: "cf.requests_5m", agg: "sum" } },
    JSON.stringify({ ok: true }),
    500,
  );
  await script.stream(T.followUpSummary(sites));
}
