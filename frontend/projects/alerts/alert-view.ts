import { finite, textOf } from "../../core/format";

// An alert record as the views draw it, read from the server's answer without trusting its shape.

export type AlertTone = "ok" | "warn" | "down";

export interface DeliveryView {
  at: unknown;
  phase: string;
  channel: string;
  status: string;
  messageId: string;
}

export interface AlertView {
  id: string;
  projectId: string;
  title: string;
  message: string;
  status: string;
  severity: string;
  /** Occurrences or detection rounds; null when not a number. */
  count: number | null;
  createdAt: unknown;
  /** Times of the failed detection rounds as sent (seconds since 1970); empty when none. */
  probes: readonly unknown[];
  deliveries: readonly DeliveryView[];
}

const record = (value: unknown): Record<string, unknown> =>
  typeof value === "object" && value !== null && !Array.isArray(value) ? (value as Record<string, unknown>) : {};

function readDelivery(raw: unknown): DeliveryView {
  const d = record(raw);
  return {
    at: d.at,
    phase: textOf(d.phase),
    channel: textOf(d.channel),
    status: textOf(d.status),
    messageId: textOf(d.messageId),
  };
}

const cache = new WeakMap<object, AlertView>();

/**
 * Reads one alert. The view of a record is kept per record object, so that a refetch that leaves
 * a record unchanged (the query cache keeps its object) hands its row the same view again.
 */
export function readAlert(raw: unknown): AlertView {
  if (typeof raw === "object" && raw !== null) {
    const known = cache.get(raw);
    if (known) return known;
  }
  const a = record(raw);
  const view: AlertView = {
    id: textOf(a.id),
    projectId: textOf(a.projectId),
    title: textOf(a.title),
    message: textOf(a.message),
    status: textOf(a.status),
    severity: textOf(a.severity),
    count: finite(a.count),
    createdAt: a.createdAt,
    probes: Array.isArray(a.failedProbes) ? a.failedProbes : [],
    deliveries: Array.isArray(a.deliveries) ? a.deliveries.filter((d) => typeof d === "object" && d !== null).map(readDelivery) : [],
  };
  if (typeof raw === "object" && raw !== null) cache.set(raw, view);
  return view;
}

/** The alerts of an answer; anything but a list reads as none. */
export function readAlerts(raw: unknown): AlertView[] {
  return Array.isArray(raw) ? raw.map(readAlert) : [];
}

/** The alert icon: normal once resolved, danger for critical alerts, warning otherwise. */
export function alertIconTone(alert: Pick<AlertView, "status" | "severity">): AlertTone {
  if (alert.status === "resolved") return "ok";
  return alert.severity === "critical" ? "down" : "warn";
}

/** The pill: ok once resolved, warn when acknowledged, down otherwise. */
export function alertPillTone(status: string): AlertTone {
  return status === "resolved" ? "ok" : status === "acked" ? "warn" : "down";
}

/** Which actions an alert offers: acknowledge while firing, close until resolved. */
export function alertActions(status: string): { ack: boolean; resolve: boolean } {
  return { ack: status === "firing", resolve: status !== "resolved" };
}

/** The count beside the title in the alert centre: rounds when probes failed, else occurrences. */
export function centreCount(alert: Pick<AlertView, "count" | "probes">): string | null {
  if (alert.count === null || alert.count <= 1) return null;
  return alert.probes.length > 0 ? `连续 ${alert.count} 轮` : `×${alert.count}`;
}

/** The count beside the title in a project's alerts tab. */
export function tabCount(alert: Pick<AlertView, "count">): string | null {
  return alert.count === null || alert.count <= 1 ? null : `×${alert.count}`;
}

/** The delivery record's summary line, or null when there is nothing to record. */
export function deliverySummary(alert: Pick<AlertView, "probes" | "deliveries">): string | null {
  const { probes, deliveries } = alert;
  if (probes.length === 0 && deliveries.length === 0) return null;
  const rounds = probes.length > 0 ? `首次检测和 ${probes.length - 1} 次重试均失败 · ` : "";
  return rounds + (deliveries.length > 0 ? "通知记录" : "检测记录");
}

/** The failed rounds in the order sent: "触发轮次", an ideographic space, the times joined by " → ". */
export function probeLine(probes: readonly unknown[], clock: (time: unknown) => string): string | null {
  return probes.length === 0 ? null : "触发轮次\u3000" + probes.map(clock).join(" → ");
}

export const DELIVERY_LABELS: Readonly<Record<string, string>> = {
  accepted: "已受理",
  skipped: "脚本跳过",
  filtered: "无匹配渠道",
  unconfirmed: "未确认受理",
};

/** A delivery status as shown: its label, or the server's own word for a status we do not know. */
export function deliveryLabel(status: string): string {
  return Object.hasOwn(DELIVERY_LABELS, status) ? DELIVERY_LABELS[status] : status;
}

/**
 * One delivery after its time: the notice ("告警通知 · 短信") and the status label, to be joined by
 * " · "; `warn` when the status label is drawn in the warning colour.
 */
export function deliveryParts(d: DeliveryView): { notice: string; label: string; warn: boolean } {
  const notice = (d.phase === "resolved" ? "恢复" : "告警") + "通知" + (d.channel !== "" ? " · " + d.channel : "");
  return { notice, label: deliveryLabel(d.status), warn: d.status === "unconfirmed" };
}

export const MESSAGE_ID_HINT = "短信送达状态请凭消息 ID 在服务商后台查询。";

/** The read-only investigation the Agent is asked for when an alert is handed over. */
export function investigationDraft(alert: Pick<AlertView, "id" | "title">): string {
  return `请只读排查告警 ${alert.id}（${alert.title}），核实关联仓库和故障时的版本，生成一份可交给 Codex 的工单。不要修改或重启生产服务。`;
}
