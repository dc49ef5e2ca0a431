/** What the listener needs to know about the page while it routes an event. */
export interface LiveContext {
  pageHidden(): boolean;
  /** A project page's own live polling is running for this project. */
  hasLiveProject(projectId: string): boolean;
  /** A server page's own live polling is running for this server. */
  hasLiveServer(serverId: string): boolean;
}

/** A refresh to queue: a family and, optionally, the id that narrows it. */
export type Refresh = readonly [family: string, id?: string];

export interface LiveActions {
  slow: Refresh[];
  fast: Refresh[];
  /** Text of an error toast to show, if any. */
  alertToast?: string;
  /** The alert behind that toast, for a desktop notification while the page is not in view. */
  alert?: { id: string; projectId?: string };
}

function text(value: unknown): string | undefined {
  return typeof value === "string" && value !== "" ? value : undefined;
}

/** Turns one event of the server's stream into the refreshes it calls for; unknown types do nothing. */
export function routeEvent(event: unknown, ctx: LiveContext): LiveActions {
  const actions: LiveActions = { slow: [], fast: [] };
  if (typeof event !== "object" || event === null) return actions;
  const { type, data: rawData } = event as { type?: unknown; data?: unknown };
  const data = (typeof rawData === "object" && rawData !== null ? rawData : {}) as Record<string, unknown>;
  const projectId = text(data.projectId);

  switch (type) {
    case "collector":
    case "metrics": {
      actions.slow.push(["overview"]);
      // A visible project page that polls live already shows fresh readings.
      if (ctx.pageHidden() || projectId === undefined || !ctx.hasLiveProject(projectId)) {
        actions.slow.push(["project", projectId]);
      }
      if (type === "collector") {
        actions.slow.push(["monitor-history", text(data.id)], ["cpu-history", projectId]);
        const serverId = text(data.serverId);
        if (serverId !== undefined && !ctx.hasLiveServer(serverId)) actions.slow.push(["servers"]);
      }
      break;
    }
    case "task":
      actions.fast.push(["overview"], ["project", projectId], ["tasks", projectId]);
      break;
    case "alert":
      actions.fast.push(["overview"], ["alerts"], ["project", projectId]);
      if (data.status === "firing" && data.count === 1) {
        actions.alertToast = "告警：" + (typeof data.title === "string" ? data.title : "");
        actions.alert = { id: text(data.id) ?? "", projectId };
      }
      break;
    case "activity":
      actions.fast.push(["activity"]);
      break;
    case "changed":
      if (data.kind === "external-keys") actions.fast.push(["external-keys"]);
      else actions.fast.push(["overview"], ["project"], ["servers"], ["channels"], ["settings"], ["alerts"]);
      break;
  }
  return actions;
}
