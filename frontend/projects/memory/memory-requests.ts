import { api } from "../../core/api";
import { field, getProject } from "../../core/query";

/** The memory as the server holds it now; null when it cannot be read. */
export async function readStoredMemory(projectId: string): Promise<string | null> {
  try {
    const answer = await getProject(projectId, "24h");
    const memory = field(answer, "summary", "project", "memory");
    return typeof memory === "string" ? memory : null;
  } catch {
    return null;
  }
}

export const saveMemory = (projectId: string, memory: string) => api.patch(`/api/projects/${encodeURIComponent(projectId)}`, { memory });
