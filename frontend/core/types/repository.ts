import { str, type Shape } from "./shape";

/** One entry of GET /api/repository-links: a project's repository and what was last deployed from it. */
export interface RepositoryLink {
  projectId: string;
  id: string;
  resourceId: string;
  name: string;
  url: string;
  branch: string;
  headBranch: string;
  /** Commit hash of the working copy's head. */
  head: string;
  /** Commit hash of the newest successful release; empty when none. */
  sha: string;
  version: string;
}

export const repositoryLinkShape: Shape<RepositoryLink> = {
  projectId: str,
  id: str,
  resourceId: str,
  name: str,
  url: str,
  branch: str,
  headBranch: str,
  head: str,
  sha: str,
  version: str,
};
