import type { Resource } from "../../core/types/resource";
import type { LaneRow } from "./lane-row";

// Small fixtures for the list's tests.

export function resource(id: string, kind: string, fields: Partial<Resource> = {}): Resource {
  return {
    id,
    kind: kind as Resource["kind"],
    name: id,
    provider: "",
    endpoint: "",
    upstream: "",
    serverId: "",
    container: "",
    projectIds: [],
    meta: {},
    notes: "",
    ...fields,
  };
}

export function row(id: string, fields: Partial<LaneRow> = {}): LaneRow {
  return {
    id,
    name: id,
    description: "",
    tags: [],
    status: "ok",
    resources: [],
    collectors: [],
    openAlerts: 0,
    failedTasks: 0,
    pinnedData: [],
    lastActivity: null,
    ...fields,
  };
}
