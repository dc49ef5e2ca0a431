import { anyValue, bool, dict, list, nullable, object, optional, str, type Shape } from "./shape";

export type ResourceKind = "frontend" | "backend" | "cdn" | "server" | "container" | "database" | "domain" | "queue" | "storage" | "other" | "cache" | "origin";

/** One metric of a resource's usage panel, chosen in the resource detail editor. */
export interface ResourceDetailMetric {
  metric: string;
  label: string;
  unit: string;
  /** "last", "max", "min", "avg", "sum" or "delta". */
  agg: string;
}

export interface ResourceDetail {
  title?: string;
  metrics?: ResourceDetailMetric[];
}

/** A resource of one or more projects (the same record is shared by every project in `projectIds`). */
export interface Resource {
  id: string;
  projectIds: string[];
  kind: ResourceKind;
  /** Vendor key ("edgeone", "cloudflare" …); may be empty. */
  provider: string;
  name: string;
  endpoint: string;
  /** Id of the next resource along the request path; may be empty. */
  upstream: string;
  serverId: string;
  container: string;
  meta: Record<string, unknown>;
  notes: string;
  detail?: ResourceDetail;
}

/** Topology configuration keys are snake_case, as the Agent writes them. */
export interface TopologyGroup {
  name: string;
  resource_ids: string[];
  traffic_metric?: string;
  requests_metric?: string;
}

export interface TopologyLink {
  from: string;
  to: string;
  label?: string;
  showOrigin?: boolean;
}

export interface Topology {
  groups: TopologyGroup[];
  links: TopologyLink[];
  show_origins?: boolean;
  traffic_unit?: string;
  daily_totals?: boolean;
}

/** A collector as the topology answer lists it (snake_case link fields). */
export interface TopologyCollector {
  id: string;
  name: string;
  type: string;
  enabled: boolean;
  status: string;
  resource_id: string;
  server_id: string;
}

/** GET /api/projects/{id}/topology. */
export interface TopologyAnswer {
  topology: Topology | null;
  collectors: TopologyCollector[];
}

export const resourceDetailMetricShape: Shape<ResourceDetailMetric> = { metric: str, label: str, unit: str, agg: str };
export const resourceDetailShape: Shape<ResourceDetail> = {
  title: optional(str),
  metrics: optional(list(object<ResourceDetailMetric>(resourceDetailMetricShape))),
};

export const resourceShape: Shape<Resource> = {
  id: str,
  projectIds: list(str),
  kind: str,
  provider: str,
  name: str,
  endpoint: str,
  upstream: str,
  serverId: str,
  container: str,
  meta: dict(anyValue),
  notes: str,
  detail: optional(object<ResourceDetail>(resourceDetailShape)),
};
export const resourceCheck = object<Resource>(resourceShape);

export const topologyGroupShape: Shape<TopologyGroup> = {
  name: str,
  resource_ids: list(str),
  traffic_metric: optional(str),
  requests_metric: optional(str),
};
export const topologyLinkShape: Shape<TopologyLink> = {
  from: str,
  to: str,
  label: optional(str),
  showOrigin: optional(bool),
};
export const topologyShape: Shape<Topology> = {
  groups: list(object<TopologyGroup>(topologyGroupShape)),
  links: list(object<TopologyLink>(topologyLinkShape)),
  show_origins: optional(bool),
  traffic_unit: optional(str),
  daily_totals: optional(bool),
};
export const topologyCheck = object<Topology>(topologyShape);

export const topologyCollectorShape: Shape<TopologyCollector> = {
  id: str,
  name: str,
  type: str,
  enabled: bool,
  status: str,
  resource_id: str,
  server_id: str,
};
export const topologyAnswerShape: Shape<TopologyAnswer> = {
  topology: nullable(topologyCheck),
  collectors: list(object<TopologyCollector>(topologyCollectorShape)),
};
