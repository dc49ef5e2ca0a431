import type { HealthCollector } from "../../core/types/collector";
import { isRecord } from "../../core/types/loose";
import { readingOf } from "./number-text";

/**
 * A health collector as the views take it: a server's `monitor`, a full collector record or a
 * history answer. Every field may be missing or mistyped; the views check what they read.
 */
export type CollectorLike = { readonly [K in keyof HealthCollector]?: unknown };

// Safe views of a health collector's `lastValues` and `lastData`: whatever the server sent,
// these hand on only numbers, strings and lists of strings.

/** The readings map, or an empty one when `lastValues` is not an object. */
export function readingsOf(values: unknown): Readonly<Record<string, unknown>> {
  return isRecord(values) ? values : {};
}

/** One reading by key, own keys only ("constructor" is no reading). */
export function reading(values: unknown, key: string): number | undefined {
  const map = readingsOf(values);
  return Object.hasOwn(map, key) ? readingOf(map[key]) : undefined;
}

/** A disk as the views draw it; figures the server left out or mistyped are undefined. */
export interface Disk {
  device: string;
  mount: string;
  pct?: number;
  usedGb?: number;
  totalGb?: number;
  roles: string[];
  volumes: string[];
  directories: string[];
}

const text = (v: unknown) => (typeof v === "string" ? v : "");
const texts = (v: unknown) => (Array.isArray(v) ? v.filter((s): s is string => typeof s === "string" && s !== "") : []);

/** The disks of `lastData.disks`; none when that is not a list, entries that are not records skipped. */
export function disksOf(lastData: unknown): Disk[] {
  const disks = readingsOf(lastData).disks;
  if (!Array.isArray(disks)) return [];
  return disks.filter(isRecord).map((d) => ({
    device: text(d.device),
    mount: text(d.mount),
    pct: readingOf(d.pct),
    usedGb: readingOf(d.usedGb),
    totalGb: readingOf(d.totalGb),
    roles: texts(d.roles),
    volumes: texts(d.volumes),
    directories: texts(d.directories),
  }));
}

/** The container name matched by the last run, or "". */
export function matchedContainerOf(lastData: unknown): string {
  return text(readingsOf(lastData).matchedContainer);
}
