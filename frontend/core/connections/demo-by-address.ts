import { DEMO_ID } from "./connection";
import { activeConnection, setActive } from "./connection-store";

/** "?demo" in the page address opens the demo, unless a connection is already active. */
export function applyDemoByAddress(search: string = window.location.search): void {
  if (!new URLSearchParams(search).has("demo")) return;
  if (activeConnection() === null) setActive(DEMO_ID);
}
