// Whether alerts reach the desktop, stored per connection: on by default inside the desktop
// client, off in a plain browser until the user switches it on (and the browser allows it).
export const NOTIFY_KEY_PREFIX = "tv.notify.";
export const NOTIFY_SETTING_EVENT = "tv.notify";

export const notifyKey = (connectionId: string): string => NOTIFY_KEY_PREFIX + connectionId;

export function readNotifySetting(connectionId: string, inDesktop: boolean, storage: Storage | undefined = safeStorage()): boolean {
  let stored: string | null = null;
  try {
    stored = storage?.getItem(notifyKey(connectionId)) ?? null;
  } catch {
    stored = null;
  }
  return stored === "on" ? true : stored === "off" ? false : inDesktop;
}

export function writeNotifySetting(connectionId: string, on: boolean, storage: Storage | undefined = safeStorage()): void {
  try {
    storage?.setItem(notifyKey(connectionId), on ? "on" : "off");
  } catch {
    // not remembered: the switch holds for this page only
  }
  window.dispatchEvent(new Event(NOTIFY_SETTING_EVENT));
}

function safeStorage(): Storage | undefined {
  try {
    return window.localStorage;
  } catch {
    return undefined;
  }
}

// Whether the desktop said it has no notification service; undefined until it was asked.
let refused: boolean | undefined;
const listeners = new Set<() => void>();

export function desktopRefused(): boolean | undefined {
  return refused;
}

export function setDesktopRefused(value: boolean): void {
  if (refused === value) return;
  refused = value;
  for (const listener of listeners) listener();
}

export function onDesktopRefusedChange(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}
