import { bool, either, list, num, object, optional, str, type Shape } from "./shape";

export type AlertStatus = "firing" | "acked" | "resolved";

/** One notification sent about an alert. */
export interface AlertDelivery {
  at: string;
  /** "resolved" for recovery notices, else alert notices. */
  phase: string;
  channel: string;
  /** "accepted", "skipped", "filtered", "unconfirmed" or another status. */
  status: string;
  messageId?: string;
}

export interface Alert {
  id: string;
  projectId: string;
  /** Where it came from: "task:…", "rule:…", "collector:…". */
  source: string;
  /** "critical" or another value (treated as warning). */
  severity: string;
  title: string;
  message: string;
  status: AlertStatus;
  count: number;
  createdAt: string;
  updatedAt: string;
  /** ISO time of recovery; empty while open. */
  resolvedAt: string;
  /** Times of the failed detection rounds (first check, then retries), in seconds since 1970. */
  failedProbes?: (number | string)[];
  deliveries?: AlertDelivery[];
}

/** A threshold rule of a project: the metric compared by `op` with `threshold` for `for` samples in a row. */
export interface ThresholdRule {
  id: string;
  name: string;
  metric: string;
  op: string;
  threshold: number;
  for: number;
  severity: string;
  enabled: boolean;
}

export const alertDeliveryShape: Shape<AlertDelivery> = {
  at: str,
  phase: str,
  channel: str,
  status: str,
  messageId: optional(str),
};

export const alertShape: Shape<Alert> = {
  id: str,
  projectId: str,
  source: str,
  severity: str,
  title: str,
  message: str,
  status: str,
  count: num,
  createdAt: str,
  updatedAt: str,
  resolvedAt: str,
  failedProbes: optional(list(either(num, str))),
  deliveries: optional(list(object<AlertDelivery>(alertDeliveryShape))),
};
export const alertCheck = object<Alert>(alertShape);

export const thresholdRuleShape: Shape<ThresholdRule> = {
  id: str,
  name: str,
  metric: str,
  op: str,
  threshold: num,
  for: num,
  severity: str,
  enabled: bool,
};
export const thresholdRuleCheck = object<ThresholdRule>(thresholdRuleShape);
