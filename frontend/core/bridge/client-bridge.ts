// The page side of the native client bridge: platform mark, client zoom, keyboard zoom, theme
// mirroring and self-update calls. In a plain browser every operation is inert.
import { detectClient, type ClientPlatform } from "./client-detect";
import { applySystemTheme, startThemeSync, THEME_KEY } from "./theme-sync";
import { disabledUpdateState, toUpdateState, type UpdateState } from "./update-state";
import { DEFAULT_ZOOM, maxZoomFor, normaliseZoom, parseStoredZoom, zoomForKey } from "./zoom";

export type { ClientPlatform } from "./client-detect";
export type { UpdateState } from "./update-state";

export const ZOOM_KEY = "tv.client.zoom";
export const ZOOM_EVENT = "tv.client.zoom";

export interface ClientBridge {
  /** "desktop", "ios" or "android"; undefined in a plain browser. */
  readonly platform: ClientPlatform | undefined;
  /** The client version inside any client, undefined otherwise: the is-a-client flag. */
  readonly version: string | undefined;
  /** Marks the page, restores the zoom and starts keyboard zoom and theme sync; returns the stop function. */
  start(): () => void;
  /** The client zoom in percent (100 until set). */
  zoom(): number;
  maxZoom(): number;
  /** Calls the listener after every zoom change; returns the function that removes it. */
  onZoomChange(listener: () => void): () => void;
  /** Normalises, stores and applies a zoom; settles once it is applied natively or by CSS. */
  setZoom(percent?: number): Promise<void>;
  /** Sends a self-update command and answers the update state after it. */
  update(command: string): Promise<UpdateState>;
}

// Storage can be unavailable (disabled, full); zoom and theme then last for this page only.
function readStorage(win: Window, key: string): string | null {
  try {
    return win.localStorage.getItem(key);
  } catch {
    return null;
  }
}

function writeStorage(win: Window, key: string, value: string): void {
  try {
    win.localStorage.setItem(key, value);
  } catch {
    // keep the zoom for this page even if it cannot be remembered
  }
}

function prefersDark(win: Window): boolean {
  try {
    return win.matchMedia?.("(prefers-color-scheme: dark)").matches ?? false;
  } catch {
    return false;
  }
}

export function createClientBridge(win: Window = window): ClientBridge {
  const client = detectClient(win);
  const platform = client?.platform;
  const max = maxZoomFor(platform);
  const root = win.document.documentElement;
  let zoom = DEFAULT_ZOOM;
  let latestRequest = 0;
  let cssZoomApplied = false;

  async function callMobile(pluginName: string, method: string, options: Record<string, unknown>) {
    const plugin = client?.mobile?.Plugins?.[pluginName];
    const fn = plugin?.[method];
    if (typeof fn !== "function") throw new Error(`${pluginName}.${method} is not available`);
    return fn.call(plugin, options);
  }

  function applyCssZoom(percent: number) {
    const factor = String(percent / 100);
    root.style.setProperty("zoom", factor);
    root.style.setProperty("--client-zoom", factor);
    cssZoomApplied = true;
  }

  // Once the host zooms natively, a CSS zoom left by an earlier failed call would zoom twice.
  function clearCssZoom() {
    if (!cssZoomApplied) return;
    root.style.removeProperty("zoom");
    root.style.removeProperty("--client-zoom");
    cssZoomApplied = false;
  }

  async function setZoom(percent?: number): Promise<void> {
    if (!client) return;
    const next = normaliseZoom(percent, max);
    zoom = next;
    const request = ++latestRequest;
    writeStorage(win, ZOOM_KEY, String(next));
    if (client.host) {
      try {
        await client.host.call("Client.SetZoom", next);
        if (request === latestRequest) clearCssZoom();
      } catch {
        // only the latest request decides how the page is zoomed
        if (request === latestRequest) applyCssZoom(next);
      }
    } else {
      applyCssZoom(next);
    }
    win.dispatchEvent(new Event(ZOOM_EVENT));
  }

  function onKeyDown(event: KeyboardEvent) {
    const requested = zoomForKey(event, zoom);
    if (requested === undefined) return;
    event.preventDefault();
    void setZoom(requested);
  }

  function sendDark(dark: boolean): Promise<unknown> {
    if (client?.host) return client.host.call("Client.SetDark", dark);
    return callMobile("SystemBars", "setStyle", { style: dark ? "DARK" : "LIGHT" });
  }

  let stop: (() => void) | undefined;

  return {
    platform,
    version: client ? __CLIENT_VERSION__ : undefined,
    start() {
      if (!client) return () => {};
      if (stop) return stop;
      root.setAttribute("data-client", client.platform);
      void setZoom(parseStoredZoom(readStorage(win, ZOOM_KEY)));
      win.addEventListener("keydown", onKeyDown, true);
      applySystemTheme(root, readStorage(win, THEME_KEY), prefersDark(win));
      const stopThemeSync = startThemeSync(root, sendDark);
      stop = () => {
        win.removeEventListener("keydown", onKeyDown, true);
        stopThemeSync();
        stop = undefined;
      };
      return stop;
    },
    zoom: () => zoom,
    maxZoom: () => max,
    onZoomChange(listener) {
      win.addEventListener(ZOOM_EVENT, listener);
      return () => win.removeEventListener(ZOOM_EVENT, listener);
    },
    setZoom,
    async update(command) {
      if (!client || client.platform === "ios") return disabledUpdateState();
      const answer = client.host ? await client.host.call("Client.Update", command) : await callMobile("ClientUpdate", "update", { action: command });
      return toUpdateState(answer);
    },
  };
}

// The page's one bridge, bound to the real window on first use; importing this module does nothing.
let shared: ClientBridge | undefined;
const bridge = () => (shared ??= createClientBridge(window));

/** Starts the bridge for this page; main.tsx calls it once before the first render. */
export function startClientBridge(): void {
  bridge().start();
}

export const clientPlatform = (): ClientPlatform | undefined => bridge().platform;
export const clientVersion = (): string | undefined => bridge().version;
export const clientZoom = (): number => bridge().zoom();
export const maxClientZoom = (): number => bridge().maxZoom();
export const onClientZoomChange = (listener: () => void): (() => void) => bridge().onZoomChange(listener);
export const setClientZoom = (percent?: number): Promise<void> => bridge().setZoom(percent);
export const clientUpdate = (command: string): Promise<UpdateState> => bridge().update(command);
