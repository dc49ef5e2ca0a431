import { readServer, type ServerView } from "./server-view";
import { isRecord as isObject } from "../../core/types/loose";

// GET /api/servers/{id} as the server page draws it; what is missing or malformed is left out.

export interface DetailProject {
  id: string;
  name: string;
  status: string;
  openAlerts: number;
  resources: unknown[];
  collectors: unknown[];
  topology: unknown;
}

export interface ServerDetailView {
  server: ServerView;
  projects: DetailProject[];
  samples: unknown[];
}

const array = (value: unknown): unknown[] => (Array.isArray(value) ? value : []);

function readProject(value: unknown): DetailProject | null {
  if (!isObject(value) || typeof value.id !== "string" || value.id === "") return null;
  return {
    id: value.id,
    name: typeof value.name === "string" && value.name.trim() !== "" ? value.name : value.id,
    status: typeof value.status === "string" && value.status !== "" ? value.status : "unknown",
    openAlerts: typeof value.openAlerts === "number" && Number.isFinite(value.openAlerts) ? value.openAlerts : 0,
    resources: array(value.resources),
    collectors: array(value.collectors).filter(isObject),
    topology: value.topology,
  };
}

/** The answer, or null when it holds no server. */
export function readServerDetail(answer: unknown): ServerDetailView | null {
  if (!isObject(answer)) return null;
  const server = readServer(answer.server);
  if (!server) return null;
  const projects = array(answer.projects)
    .map(readProject)
    .filter((p): p is DetailProject => p !== null);
  return { server, projects, samples: array(answer.samples).filter(isObject) };
}
