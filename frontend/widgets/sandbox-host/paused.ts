// The desktop host pauses code widgets for one load when the user reloads a window whose page
// stopped answering (a widget's code in an endless loop stops the whole page). It says so on its
// bridge object, which it defines frozen before any script of the page runs: neither the page
// nor a widget frame (which has no bridge) can set it.

/** True when the host's bridge in `scope` reports code widgets paused for this load. */
export function hostPausedWidgets(scope: object): boolean {
  const bridge: unknown = (scope as { __tervala?: unknown }).__tervala;
  return typeof bridge === "object" && bridge !== null && (bridge as { codeWidgetsPaused?: unknown }).codeWidgetsPaused === true;
}

// Read once, as the page starts: the flag belongs to this load.
const pausedAtLoad = hostPausedWidgets(globalThis);

/** Whether code widgets wait for the user's "运行" in this load. */
export function widgetsPausedAtLoad(): boolean {
  return pausedAtLoad;
}
