import { queryOptions } from "@tanstack/react-query";
import { api } from "../core/api";
import { readDesk, type DeskRepo } from "./desk";
import { isTicketStatus, type TicketStatus } from "./labels";
import { storableAddress } from "./repository-address";

export const deliveryKey = (projectId: string) => ["delivery", projectId] as const;

const deskPath = (projectId: string) => `/api/projects/${encodeURIComponent(projectId)}/delivery`;

/** The project's delivery desk, read every 15 s. */
export function deliveryQueryOptions(projectId: string) {
  return queryOptions({
    queryKey: deliveryKey(projectId),
    queryFn: ({ signal }) => api.get<unknown>(deskPath(projectId), signal),
    select: readDesk,
    refetchInterval: 15_000,
  });
}

/** The bind dialog's fields, all text but the watch box. */
export interface BindForm {
  name: string;
  resourceId: string;
  url: string;
  branch: string;
  serverId: string;
  directory: string;
  watch: boolean;
}

/** The form for a repository (an empty one for a new link); its address is shown without credentials. */
export function bindFormOf(repo: DeskRepo | undefined): BindForm {
  if (!repo) return { name: "", resourceId: "", url: "", branch: "", serverId: "", directory: "", watch: false };
  const { name, resourceId, url, branch, serverId, directory, watch } = repo;
  return { name, resourceId, url: storableAddress(url), branch, serverId, directory, watch };
}

export type DeliveryRequest =
  | { op: "bind"; id?: string; repo: BindForm & { id?: string } }
  | { op: "unbind"; id: string }
  | { op: "update"; id: string; ticket: { status: TicketStatus; resolution: string } };

/** A link, new (no id) or existing; credentials typed into the address are not sent. */
export function bindRequest(form: BindForm, id?: string): DeliveryRequest {
  const repo = { ...form, url: storableAddress(form.url), watch: form.watch === true };
  return id ? { op: "bind", id, repo: { ...repo, id } } : { op: "bind", repo };
}

export const unbindRequest = (id: string): DeliveryRequest => ({ op: "unbind", id });

export function updateRequest(id: string, status: string, resolution: string): DeliveryRequest {
  return { op: "update", id, ticket: { status: isTicketStatus(status) ? status : "open", resolution } };
}

export function postDelivery(projectId: string, body: DeliveryRequest): Promise<unknown> {
  return api.post(deskPath(projectId), body);
}
