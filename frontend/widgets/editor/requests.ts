import type { Loose } from "../../core/types/loose";
import type { Derived, EditorDraft } from "./editor-model";
import { str } from "./read";

// The requests the editors send, as plain data, so their bodies are tested apart from the dialogs.

export interface WidgetRequest {
  method: "POST" | "PATCH";
  path: string;
  body: Loose;
}

export const widgetPath = (id: string) => "/api/widgets/" + encodeURIComponent(id);

const boardWidgetsPath = (projectId: string) => "/api/projects/" + (projectId ? encodeURIComponent(projectId) : "overview") + "/widgets";

export function previewRequest(id: string | undefined, range: string, derived: Derived): Loose {
  return { ...(id ? { id } : {}), range, view: derived.previewView };
}

/**
 * An existing widget saves its view with the `updatedAt` the editor started from, so a server
 * refuses to overwrite a newer version; a new one is created as a line chart of its sources.
 */
export function saveRequest(opts: { id?: string; projectId: string; expectedUpdatedAt: string; draft: EditorDraft; derived: Derived }): WidgetRequest {
  const { id, projectId, expectedUpdatedAt, draft, derived } = opts;
  const title = draft.title.trim();
  if (id) {
    return {
      method: "PATCH",
      path: widgetPath(id),
      body: { view: derived.viewToSave, title, ...(expectedUpdatedAt ? { expectedUpdatedAt } : {}) },
    };
  }
  return {
    method: "POST",
    path: boardWidgetsPath(projectId),
    body: {
      type: "chart",
      title,
      size: "lg",
      config: {
        series: draft.sources.map(({ project, metric, label }) => ({ project, metric, label })),
        kind: "line",
        unit: draft.unit,
        view: derived.viewToSave,
      },
    },
  };
}

/** The ranking's create or update; an update carries the `updatedAt` it started from where there is one. */
export function rankingRequest(opts: {
  id?: string;
  projectId: string;
  title: string;
  config: Loose;
  order: number;
  expectedUpdatedAt: string;
}): WidgetRequest {
  const { id, projectId, title, config, order, expectedUpdatedAt } = opts;
  if (id) {
    return { method: "PATCH", path: widgetPath(id), body: { title: title.trim(), config, ...(expectedUpdatedAt ? { expectedUpdatedAt } : {}) } };
  }
  return { method: "POST", path: boardWidgetsPath(projectId), body: { title: title.trim(), type: "ranking", size: "lg", order, config } };
}

export const updatedAtOf = (widget: { updatedAt?: unknown } | undefined) => str(widget?.updatedAt);
