import { bool, object, str, type Shape } from "./shape";

/** A repository bound to a project: by address, or as a watched working directory on a server. */
export interface Repository {
  id: string;
  name: string;
  url: string;
  resourceId: string;
  branch: string;
  headBranch: string;
  /** Commit hash of the working copy's head. */
  head: string;
  serverId: string;
  directory: string;
  watch: boolean;
}

/** A release of a repository; `at` is an ISO time. */
export interface Release {
  id: string;
  repoId: string;
  name: string;
  sha: string;
  at: string;
  version: string;
  /** "success", "observed" or another status. */
  status: string;
  /** "ci", "git", "panel" … */
  source: string;
  note: string;
}

/** One entry of GET /api/repository-links: a repository with what was last deployed from it. */
export interface RepositoryLink extends Repository {
  projectId: string;
  /** Commit hash of the newest successful release; empty when none. */
  sha: string;
  version: string;
}

export const repositoryShape: Shape<Repository> = {
  id: str,
  name: str,
  url: str,
  resourceId: str,
  branch: str,
  headBranch: str,
  head: str,
  serverId: str,
  directory: str,
  watch: bool,
};

export const releaseShape: Shape<Release> = {
  id: str,
  repoId: str,
  name: str,
  sha: str,
  at: str,
  version: str,
  status: str,
  source: str,
  note: str,
};
export const releaseCheck = object<Release>(releaseShape);

export const repositoryLinkShape: Shape<RepositoryLink> = { ...repositoryShape, projectId: str, sha: str, version: str };
