import { useMemo } from "react";
import { api } from "../../core/api";
import { refresh } from "../../core/query/refresh";
import { toast } from "../../core/toast/notify";
import type { CardWidget } from "../../widgets/cards";
import { nextSize } from "./board";

const widgetPath = (id: unknown) => "/api/widgets/" + encodeURIComponent(String(id ?? ""));
const titleOf = (w: CardWidget) => (typeof w.title === "string" ? w.title : "");

async function change(run: () => Promise<unknown>): Promise<void> {
  try {
    await run();
    await refresh(["project", "overview"]);
  } catch (err) {
    toast(err instanceof Error ? err.message : String(err), "error");
  }
}

export interface WidgetActions {
  pin: (widget: CardWidget) => void;
  resize: (widget: CardWidget) => void;
  remove: (widget: CardWidget) => void;
  /** The traffic chart's own deletion, which brings back the architecture's default chart. */
  removeTraffic: (widget: CardWidget) => void;
}

const removeAfter = (question: (w: CardWidget) => string) => (widget: CardWidget) => {
  if (window.confirm(question(widget))) void change(() => api.delete(widgetPath(widget.id)));
};

/** The card menu's operations; one stable set, so the memoised cards are not redrawn by them. */
export function useWidgetActions(): WidgetActions {
  return useMemo(
    () => ({
      pin: (widget) => void change(() => api.patch(widgetPath(widget.id), { pinned: widget.pinned !== true })),
      resize: (widget) => void change(() => api.patch(widgetPath(widget.id), { size: nextSize(widget.size) })),
      remove: removeAfter((w) => "删除组件「" + titleOf(w) + "」？"),
      removeTraffic: removeAfter(() => "删除此图并恢复架构的默认流量图？"),
    }),
    [],
  );
}
