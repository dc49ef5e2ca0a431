import { bool, list, object, optional, str, type Shape } from "./shape";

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

/** A fault ticket of a project's delivery desk; `at` is an ISO time. */
export interface Ticket {
  id: string;
  at: string;
  title: string;
  /** Evidence lines: the alert's message and what was collected. */
  evidence: string;
  /** "critical", "warning" or "info". */
  severity: string;
  /** "open", "working", "verifying" or "resolved". */
  status: string;
  /** The hand-over prompt for a coding agent. */
  prompt: string;
  resolution: string;
  repoId?: string;
  alertId?: string;
  /** The last successful release before the fault. */
  deploymentId?: string;
  diagnosis?: string;
  suggestion?: string;
}

/** GET /api/projects/{id}/delivery: the project's delivery desk, releases and tickets newest first. */
export interface DeliveryDesk {
  repos: Repository[];
  releases: Release[];
  tickets: Ticket[];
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

export const ticketShape: Shape<Ticket> = {
  id: str,
  at: str,
  title: str,
  evidence: str,
  severity: str,
  status: str,
  prompt: str,
  resolution: str,
  repoId: optional(str),
  alertId: optional(str),
  deploymentId: optional(str),
  diagnosis: optional(str),
  suggestion: optional(str),
};

export const deliveryDeskShape: Shape<DeliveryDesk> = {
  repos: list(object(repositoryShape)),
  releases: list(releaseCheck),
  tickets: list(object(ticketShape)),
};
