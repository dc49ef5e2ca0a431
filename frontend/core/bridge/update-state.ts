/**
 * The client self-update state as the host's update manager answers it. `phase` is "" before the
 * first command, then one of "checking", "available", "current", "downloading", "verifying",
 * "ready", "cancelling", "cancelled", "failed" or "disabled".
 */
export interface UpdateState {
  phase: string;
  version: string;
  notes: string;
  received: number;
  total: number;
}

/** What a client without self-update answers. */
export function disabledUpdateState(): UpdateState {
  return { phase: "disabled", version: "", notes: "", received: 0, total: 0 };
}

function text(value: unknown): string {
  return typeof value === "string" ? value : "";
}

function count(value: unknown): number {
  return typeof value === "number" && Number.isFinite(value) ? value : 0;
}

/**
 * Reads an update answer into a full state (absent fields become "" or 0). An answer without a
 * phase is not an update state at all, so it is an error rather than a silent "current".
 */
export function toUpdateState(answer: unknown): UpdateState {
  if (typeof answer !== "object" || answer === null || typeof (answer as { phase?: unknown }).phase !== "string") {
    throw new Error("the update answer is not an update state");
  }
  const { phase, version, notes, received, total } = answer as Record<string, unknown>;
  return { phase: phase as string, version: text(version), notes: text(notes), received: count(received), total: count(total) };
}
