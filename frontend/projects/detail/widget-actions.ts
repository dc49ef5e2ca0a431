import { useQueryClient, type QueryClient } from "@tanstack/react-query";
import { useMemo } from "react";
import { api } from "../../core/api";
import { refresh } from "../../core/query/refresh";
import { toast } from "../../core/toast/notify";
import type { CardWidget } from "../../widgets/cards";
import { nextSize } from "./board";

const widgetPath = (id: unknown) => "/api/widgets/" + encodeURIComponent(String(id ?? ""));
const titleOf = (w: CardWidget) => (typeof w.title === "string" ? w.title : "");

async function change(client: QueryClient, run: () => Promise<unknown>): Promise<void> {
  try {
    await run();
    await refresh(["project", "overview"], client);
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

const removeAfter = (client: QueryClient, question: (w: CardWidget) => string) => (widget: CardWidget) => {
  if (window.confirm(question(widget))) void change(client, () => api.delete(widgetPath(widget.id)));
};

/** The card menu's operations; one stable set, so the memoised cards are not redrawn by them. */
export function useWidgetActions(): WidgetActions {
  const client = useQueryClient();
  return useMemo(
    () => ({
      pin: (widget) => void change(client, () => api.patch(widgetPath(widget.id), { pinned: widget.pinned !== true })),
      resize: (widget) => void change(client, () => api.patch(widgetPath(widget.id), { size: nextSize(widget.size) })),
      remove: removeAfter(client, (w) => "删除组件「" + titleOf(w) + "」？"),
      removeTraffic: removeAfter(client, () => "删除此图并恢复架构的默认流量图？"),
    }),
    [client],
  );
}
