import type { RepositoryLink } from "../../core/types/repository";
import { deskOf, type DemoState } from "../state";

/** Every project's repositories with what was last deployed from each: its newest successful release. */
export function repositoryLinks(state: DemoState): RepositoryLink[] {
  return state.projects.flatMap((project) => {
    const desk = deskOf(state, project.id);
    return desk.repos.map((repo) => {
      const release = desk.releases.find((r) => r.repoId === repo.id && r.status === "success");
      return { ...repo, projectId: project.id, sha: release?.sha ?? "", version: release?.version ?? "" };
    });
  });
}
