import type { UpdateState } from "../bridge/client-bridge";

/** Commands the dialog sends; "status" changes nothing and only answers the manager's state. */
export type UpdateCommand = "check" | "download" | "cancel" | "install" | "status";

/** Phases in which a task is running: the dialog polls and cannot be dismissed. */
const BUSY = new Set(["checking", "downloading", "cancelling", "verifying"]);

/** What a background check may open the dialog for: something the user can act on. */
const WORTH_SHOWING = new Set(["available", "downloading", "verifying", "ready"]);

/** Every phase the update manager answers; anything else is not an answer the dialog can trust. */
const KNOWN = new Set([...BUSY, "available", "current", "ready", "cancelled", "failed", "disabled"]);

export const isKnownPhase = (phase: string): boolean => KNOWN.has(phase);

export const isBusy = (phase: string): boolean => BUSY.has(phase);

export const worthShowingQuietly = (phase: string): boolean => WORTH_SHOWING.has(phase);

export function stateWithPhase(phase: string, base?: UpdateState | null): UpdateState {
  return { version: "", notes: "", received: 0, total: 0, ...base, phase };
}
