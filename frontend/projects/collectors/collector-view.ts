import { finite, textOf, type TimeValue } from "../../core/format";
import { isRecord } from "../../core/types/loose";
import { periodOf } from "./periods";

// A collector record as its row draws it, read from the server's answer without trusting its shape.

export const KIND_LABELS: Readonly<Record<string, string>> = {
  http: "HTTP 探测",
  server: "服务器健康",
  docker: "Docker 容器",
  command: "命令",
  ssh_command: "远程命令",
  push: "外部推送",
};

/** The label of a collector kind; any other kind is shown by its key. */
export const kindLabel = (type: string): string => (Object.hasOwn(KIND_LABELS, type) ? KIND_LABELS[type] : type);

/** The row shows at most this many readings. */
export const MAX_READINGS = 8;

export interface CollectorView {
  id: string;
  name: string;
  type: string;
  /** Empty when the collector writes no prefixed metrics. */
  prefix: string;
  enabled: boolean;
  /** The period in seconds, or null when the record has none that can be used. */
  interval: number | null;
  /** What the status icon shows: the last status while enabled, else "unknown". */
  icon: string;
  /** The last run's text, else the wait for the first collection. */
  message: string;
  lastRun: TimeValue;
  /** The first readings that are numbers, in the record's order. */
  readings: readonly (readonly [string, number])[];
  /** The command, else the address probed; empty when neither is set. */
  code: string;
  /** A custom script data source, editable in the data source dialog. */
  source: boolean;
  /** Pushed by a business system: no period and no run-now. */
  push: boolean;
  /** The script text a data source runs (its `config.command`). */
  command: string;
}

function readings(raw: unknown): [string, number][] {
  if (!isRecord(raw)) return [];
  const out: [string, number][] = [];
  for (const [name, value] of Object.entries(raw)) {
    const n = finite(value);
    if (n === null) continue;
    out.push([name, n]);
    if (out.length === MAX_READINGS) break;
  }
  return out;
}

const STATUSES = new Set(["ok", "warn", "down", "unknown"]);

export function readCollector(raw: unknown): CollectorView {
  const c = isRecord(raw) ? raw : {};
  const config = isRecord(c.config) ? c.config : {};
  const type = textOf(c.type);
  const enabled = c.enabled === true;
  const status = textOf(c.lastStatus) || textOf(c.status);
  const command = typeof config.command === "string" ? config.command : "";
  const url = typeof config.url === "string" ? config.url : "";
  return {
    id: textOf(c.id),
    name: textOf(c.name),
    type,
    prefix: textOf(c.metricPrefix),
    enabled,
    interval: periodOf(c.interval),
    icon: enabled && STATUSES.has(status) ? status : "unknown",
    message: textOf(c.lastMessage) || textOf(c.message) || "等待首次采集",
    lastRun: typeof c.lastRun === "string" || typeof c.lastRun === "number" ? c.lastRun : undefined,
    readings: readings(c.lastValues),
    code: command || url,
    source: config.editor === "source",
    push: type === "push",
    command,
  };
}

/** The collectors of a project answer; anything but a list reads as none, entries that are not records are left out. */
export function readCollectors(raw: unknown): CollectorView[] {
  return Array.isArray(raw) ? raw.filter(isRecord).map(readCollector) : [];
}
