import type { UpdateState } from "../bridge/client-bridge";

/** An update state in `phase` with nothing found or downloaded, but for what `extra` sets. */
export const updateState = (phase: string, extra: Partial<UpdateState> = {}): UpdateState => ({
  phase,
  version: "",
  notes: "",
  received: 0,
  total: 0,
  ...extra,
});
