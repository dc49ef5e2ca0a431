import type { Connection } from "../../core/connections";
import type { Scope } from "./keys";

/** Stands in for the server on the demo connection: the ".invalid" name never resolves. */
export const DEMO_SERVER = "https://tervala-demo.invalid";

export interface AgentDocument {
  label: string;
  url: string;
  /** The schema needs the agent's own key; the others are readable without one. */
  needsKey: boolean;
}

/** The server address the prompt and the documents name, without trailing "/". */
export function serverBase(connection: Pick<Connection, "kind" | "url">): string {
  return connection.kind === "demo" ? DEMO_SERVER : connection.url.replace(/\/+$/, "");
}

export const apiRoot = (base: string) => base + "/api/v1/external-agent";

/** The documents for a key of `scope` (none: every operation); panel keys get the panel texts. */
export function agentDocuments(base: string, scope: Scope | null): AgentDocument[] {
  const root = apiRoot(base);
  const panel = scope === "panel" ? "?scope=panel" : "";
  return [
    { label: "SKILL.md", url: root + "/SKILL.md" + panel, needsKey: false },
    { label: "运维协议", url: base + "/api/protocol.md", needsKey: false },
    { label: "接口文档", url: root + "/docs.md" + panel, needsKey: false },
    { label: "接口规范", url: root + "/schema", needsKey: true },
  ];
}
