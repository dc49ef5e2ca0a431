import type { Loose } from "../../core/types/loose";
import type { DeliveryDesk, Repository, Ticket } from "../../core/types/repository";
import { issueTicket, newId, record, text } from "../delivery-desk";
import { deploy, inspect } from "../delivery-inspect";
import { deskOf, findProject, type DemoState } from "../state";

// The delivery desk of a project: the page's ops ("bind", "unbind", "update"), the filing of a
// ticket ("issue"), the Agent's "inspect" and "deploy", and a copy of the desk for anything else,
// reads included.

const ok = { ok: true };

const blank = (value: unknown) => text(value).trim() === "";

const REPO_TEXTS = ["name", "url", "branch", "resourceId", "serverId", "directory"] as const;

function bind(desk: DeliveryDesk, id: string, body: Loose, nowMs: number): Repository {
  if (blank(body.url) && blank(body.directory)) throw new Error("请填写仓库地址或目录");
  if (!blank(body.directory) && blank(body.serverId)) throw new Error("请选择服务器");
  const existing = id ? desk.repos.find((r) => r.id === id) : undefined;
  const repo: Repository = existing ?? {
    id: newId(desk.repos, nowMs),
    name: "",
    url: "",
    resourceId: "",
    branch: "",
    headBranch: "",
    head: "",
    serverId: "",
    directory: "",
    watch: false,
  };
  for (const name of REPO_TEXTS) if (typeof body[name] === "string") repo[name] = body[name];
  if (typeof body.watch === "boolean") repo.watch = body.watch;
  if (!existing) desk.repos.push(repo);
  return repo;
}

function update(desk: DeliveryDesk, id: string, body: Loose): Ticket {
  const ticket = desk.tickets.find((t) => t.id === id);
  if (!ticket) throw new Error("工单不存在");
  const status = typeof body.status === "string" ? body.status : ticket.status;
  const resolution = typeof body.resolution === "string" ? body.resolution : ticket.resolution;
  if (status === "resolved" && resolution.trim() === "") throw new Error("请填写验证结果");
  Object.assign(ticket, { status, resolution });
  return ticket;
}

/** Any request to /api/projects/{p}/delivery: a write runs the body's op, a read answers the desk. */
export function deliveryAnswer(state: DemoState, project: string, method: string, body: Loose, nowMs: number): unknown {
  const found = findProject(state, project);
  if (!found) throw new Error("项目不存在");
  const desk = deskOf(state, project);
  const op = method === "GET" ? "" : text(body.op);
  const id = text(body.id);
  switch (op) {
    case "bind":
      return bind(desk, id, record(body.repo), nowMs);
    case "unbind":
      desk.repos = desk.repos.filter((r) => r.id !== id);
      return ok;
    case "update":
      return update(desk, id, record(body.ticket));
    case "inspect":
      return inspect(desk, body);
    case "deploy":
      return deploy(desk, body, nowMs);
    case "issue":
      return issueTicket(
        desk,
        found.name,
        state.alerts.filter((a) => a.projectId === project),
        record(body.ticket),
        nowMs,
      );
    default:
      return desk;
  }
}
