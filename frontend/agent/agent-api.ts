import { api } from "../core/api";

// The Agent's requests. Every value placed in a path or a query is URI-component encoded,
// session ids included, so an id can never change which path is asked for.

const session = (id: string) => "/api/agent/sessions/" + encodeURIComponent(id);

export interface ListQuery {
  before?: string;
  q?: string;
}

export function listPath(projectId: string, { before, q }: ListQuery = {}): string {
  let path = `/api/agent/sessions?project=${encodeURIComponent(projectId)}&limit=12`;
  if (before !== undefined) path += "&before=" + encodeURIComponent(before);
  if (q !== undefined && (q !== "" || before !== undefined)) path += "&q=" + encodeURIComponent(q);
  return path;
}

export function readPath(id: string, before?: string): string {
  return session(id) + "?turns=6" + (before !== undefined ? "&before=" + encodeURIComponent(before) : "");
}

export const streamPath = (id: string) => session(id) + "/stream";

/** The request function as the conversation uses it (replaced in tests). */
export interface AgentRequests {
  get(path: string): Promise<unknown>;
  post(path: string, body?: unknown): Promise<unknown>;
  patch(path: string, body: unknown): Promise<unknown>;
  delete(path: string): Promise<unknown>;
}

export const agentRequests: AgentRequests = {
  get: (path) => api.get(path),
  post: (path, body) => api.post(path, body),
  patch: (path, body) => api.patch(path, body),
  delete: (path) => api.delete(path),
};

export const paths = {
  sessions: "/api/agent/sessions",
  session,
  prompt: (id: string) => session(id) + "/prompt",
  abort: (id: string) => session(id) + "/abort",
  answer: (id: string) => session(id) + "/answer",
  relay: (id: string) => session(id) + "/relay",
  form: (id: string) => session(id) + "/form",
};

/** The requests by which the cards answer the Agent. */
export type CardRequest = "answer" | "relay" | "form";
