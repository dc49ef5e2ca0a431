import { iso } from "../clock";
import { findProject, type DemoState } from "../state";

type Body = Record<string, unknown>;

// The project page's own edits: name, description and memory, and removing a resource.

/** Sets the name, description and memory where the body gives them as text; answers the project. */
export function patchProject(state: DemoState, id: string, body: Body, now: number) {
  const project = findProject(state, id);
  if (!project) throw new Error("项目不存在");
  for (const key of ["name", "description", "memory"] as const) if (typeof body[key] === "string") project[key] = body[key];
  project.updatedAt = iso(now);
  return project;
}

/** Removes the resource from every project that lists it. */
export function deleteResource(state: DemoState, id: string): { ok: true } {
  for (const list of state.resources.values()) {
    const at = list.findIndex((r) => r.id === id);
    if (at >= 0) {
      list.splice(at, 1);
      return { ok: true };
    }
  }
  throw new Error("资源不存在");
}
