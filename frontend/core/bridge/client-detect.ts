/** Which client the page runs in; absent in a plain browser. */
export type ClientPlatform = "desktop" | "ios" | "android";

/** The object the desktop host defines on the page before any script runs. */
export interface HostBridge {
  call(method: string, ...args: unknown[]): Promise<unknown>;
}

/** A plugin of the mobile container; only the methods the page uses are typed. */
export type MobilePlugin = Record<string, ((options: Record<string, unknown>) => Promise<unknown>) | undefined>;

/** The mobile container of the iOS and Android clients. */
export interface MobileContainer {
  getPlatform?: () => string;
  Plugins?: Record<string, MobilePlugin | undefined>;
}

export interface DetectedClient {
  platform: ClientPlatform;
  host?: HostBridge;
  mobile?: MobileContainer;
}

function isObject(value: unknown): value is Record<string, unknown> {
  return (typeof value === "object" || typeof value === "function") && value !== null;
}

function reportsIos(container: Record<string, unknown>): boolean {
  if (typeof container.getPlatform !== "function" || !isObject(container.Plugins)) return false;
  try {
    return container.getPlatform() === "ios";
  } catch {
    // a container that cannot name its platform is not trusted to be iOS
    return false;
  }
}

/**
 * Decides the client from the page's global scope: the desktop host's bridge first, then the
 * iOS container, then an Android container (recognised by its update plugin).
 */
export function detectClient(scope: object): DetectedClient | undefined {
  const { __tervala: host, Capacitor: container } = scope as Record<string, unknown>;
  if (host !== undefined && host !== null) return { platform: "desktop", host: host as HostBridge };
  if (!isObject(container)) return undefined;
  if (reportsIos(container)) return { platform: "ios", mobile: container as MobileContainer };
  const plugins = container.Plugins;
  if (isObject(plugins) && isObject(plugins.ClientUpdate)) {
    return { platform: "android", mobile: container as MobileContainer };
  }
  return undefined;
}
