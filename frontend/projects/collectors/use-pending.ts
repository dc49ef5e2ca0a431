import { useState } from "react";

/**
 * A value the user chose while its change is on its way. It shows until the record moves away
 * from the value it was chosen over (the refreshed record then speaks), or until it is dropped
 * after a failure; so a refresh that lands before the change does not flick the control back.
 */
export function usePending<T>(current: T): [shown: T, choose: (value: T) => void, drop: () => void] {
  const [pending, setPending] = useState<{ value: T; over: T } | null>(null);
  const shown = pending !== null && Object.is(pending.over, current) ? pending.value : current;
  return [shown, (value) => setPending({ value, over: current }), () => setPending(null)];
}
