// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { createClientBridge, ZOOM_EVENT, type ClientBridge } from "./client-bridge";

type Answer = (method: string, args: unknown[]) => unknown;

/** A scripted desktop host: records every call and answers through `answer` (which may throw). */
function installHost(answer: Answer = () => null) {
  const calls: unknown[][] = [];
  const host = {
    call: vi.fn(async (method: string, ...args: unknown[]) => {
      calls.push([method, ...args]);
      return answer(method, args);
    }),
  };
  Object.assign(window, { __tervala: host });
  return { calls, host };
}

/** A scripted mobile container with the given platform and plugins. */
function installContainer(platform: string, plugins: Record<string, Record<string, (o: object) => Promise<unknown>>>) {
  Object.assign(window, { Capacitor: { getPlatform: () => platform, Plugins: plugins } });
}

const root = document.documentElement;
const nextZoomEvent = () => new Promise<void>((done) => window.addEventListener(ZOOM_EVENT, () => done(), { once: true }));
const keyDown = (key: string, init: KeyboardEventInit = { ctrlKey: true }) => {
  const event = new KeyboardEvent("keydown", { key, bubbles: true, cancelable: true, ...init });
  document.body.dispatchEvent(event);
  return event;
};

let bridge: ClientBridge | undefined;
let stop: (() => void) | undefined;

/** Creates and starts a bridge on the real jsdom window, resolving once the stored zoom is applied. */
async function start(): Promise<ClientBridge> {
  bridge = createClientBridge(window);
  const applied = bridge.platform ? nextZoomEvent() : Promise.resolve();
  stop = bridge.start();
  await applied;
  return bridge;
}

beforeEach(() => {
  localStorage.clear();
  root.removeAttribute("data-client");
  root.removeAttribute("data-theme");
  root.removeAttribute("style");
  Reflect.deleteProperty(window, "__tervala");
  Reflect.deleteProperty(window, "Capacitor");
  Reflect.deleteProperty(window, "matchMedia");
});

afterEach(() => {
  stop?.();
  stop = undefined;
  vi.restoreAllMocks();
});

describe("start in the desktop client", () => {
  it.each([
    [null, 100],
    ["", 100],
    ["abc", 100],
    ["113", 110],
    ["200", 150],
  ])("a stored zoom of %j restores %s through the host", async (stored, expected) => {
    if (stored !== null) localStorage.setItem("tv.client.zoom", stored);
    const { calls } = installHost();
    const b = await start();
    expect(root.getAttribute("data-client")).toBe("desktop");
    expect(b.version).toBe(__CLIENT_VERSION__);
    expect(b.zoom()).toBe(expected);
    expect(localStorage.getItem("tv.client.zoom")).toBe(String(expected));
    expect(calls).toContainEqual(["Client.SetZoom", expected]);
    expect(root.style.getPropertyValue("--client-zoom")).toBe("");
  });

  it("mirrors the theme at start and on every data-theme change, and only then", async () => {
    const { calls } = installHost();
    await start();
    await vi.waitFor(() => expect(calls).toContainEqual(["Client.SetDark", false]));
    root.setAttribute("data-theme", "dark");
    await vi.waitFor(() =>
      expect(calls.filter((c) => c[0] === "Client.SetDark")).toEqual([
        ["Client.SetDark", false],
        ["Client.SetDark", true],
      ]),
    );
    // another attribute alone must not resync; the probe runs after the bridge's observer
    const probed = new Promise<void>((done) => {
      const probe = new MutationObserver(() => {
        probe.disconnect();
        done();
      });
      probe.observe(root, { attributes: true });
    });
    root.setAttribute("data-other", "x");
    await probed;
    expect(calls.filter((c) => c[0] === "Client.SetDark")).toHaveLength(2);
    root.setAttribute("data-theme", "light");
    await vi.waitFor(() => expect(calls.at(-1)).toEqual(["Client.SetDark", false]));
    expect(calls.filter((c) => c[0] === "Client.SetDark")).toHaveLength(3);
    root.removeAttribute("data-other");
  });

  it.each([
    [null, true, "dark"],
    [null, false, null],
    ["light", true, null],
  ])("with stored theme %j and system dark %s, data-theme becomes %j", async (stored, systemDark, expected) => {
    if (stored !== null) localStorage.setItem("tv.theme", stored);
    window.matchMedia = ((query: string) => ({ matches: systemDark && query === "(prefers-color-scheme: dark)" })) as typeof window.matchMedia;
    const { calls } = installHost();
    await start();
    expect(root.getAttribute("data-theme")).toBe(expected);
    await vi.waitFor(() => expect(calls).toContainEqual(["Client.SetDark", expected === "dark"]));
  });

  it("warns and carries on when Client.SetDark fails", async () => {
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    const { calls } = installHost((method) => {
      if (method === "Client.SetDark") throw new Error("no window");
    });
    const b = await start();
    await vi.waitFor(() => expect(warn).toHaveBeenCalledWith("无法同步窗口主题", expect.any(Error)));
    await b.setZoom(120);
    expect(calls).toContainEqual(["Client.SetZoom", 120]);
  });
});

describe("zoom in the desktop client", () => {
  it.each([
    ["=", 100, 110],
    ["+", 100, 110],
    ["-", 100, 90],
    ["0", 130, 100],
    ["=", 150, 150],
    ["-", 80, 80],
  ])("Ctrl %s at %s sets %s, prevents the default and tells listeners", async (key, from, expected) => {
    localStorage.setItem("tv.client.zoom", String(from));
    const { calls } = installHost();
    const b = await start();
    const heard = vi.fn();
    const unsubscribe = b.onZoomChange(heard);
    const changed = nextZoomEvent();
    const event = keyDown(key);
    await changed;
    unsubscribe();
    expect(event.defaultPrevented).toBe(true);
    expect(b.zoom()).toBe(expected);
    expect(calls.at(-1)).toEqual(["Client.SetZoom", expected]);
    expect(localStorage.getItem("tv.client.zoom")).toBe(String(expected));
    expect(heard).toHaveBeenCalledTimes(1);
  });

  it.each([
    ["plain =", "=", {}],
    ["Ctrl+Alt =", "=", { ctrlKey: true, altKey: true }],
    ["Ctrl = while composing", "=", { ctrlKey: true, isComposing: true }],
    ["Ctrl a", "a", { ctrlKey: true }],
  ])("%s is left to the page", async (_name, key, init) => {
    const { calls } = installHost();
    const b = await start();
    const before = calls.length;
    const event = keyDown(key, init);
    expect(event.defaultPrevented).toBe(false);
    expect(calls).toHaveLength(before);
    expect(b.zoom()).toBe(100);
  });

  it("falls back to CSS zoom when Client.SetZoom fails, and drops it once the host zooms again", async () => {
    let failing = true;
    installHost((method) => {
      if (method === "Client.SetZoom" && failing) throw new Error("no page");
    });
    const b = await start();
    expect(root.style.getPropertyValue("--client-zoom")).toBe("1");
    await b.setZoom(113);
    expect(b.zoom()).toBe(110);
    expect(root.style.getPropertyValue("--client-zoom")).toBe("1.1");
    expect(localStorage.getItem("tv.client.zoom")).toBe("110");
    failing = false;
    await b.setZoom(120);
    expect(root.style.getPropertyValue("--client-zoom")).toBe("");
  });

  it("lets only the latest request decide the fallback when calls settle out of order", async () => {
    const pending: { resolve: () => void; reject: (e: Error) => void }[] = [];
    installHost((method) => (method === "Client.SetZoom" ? new Promise<void>((resolve, reject) => pending.push({ resolve, reject })) : null));
    const b = createClientBridge(window);
    const first = b.setZoom(110);
    const second = b.setZoom(120);
    await vi.waitFor(() => expect(pending).toHaveLength(2));
    pending[1].resolve();
    await second;
    pending[0].reject(new Error("late failure"));
    await first;
    expect(b.zoom()).toBe(120);
    expect(root.style.getPropertyValue("--client-zoom")).toBe("");
  });

  it("stop removes the keyboard listener", async () => {
    const { calls } = installHost();
    await start();
    stop?.();
    const before = calls.length;
    expect(keyDown("=").defaultPrevented).toBe(false);
    expect(calls).toHaveLength(before);
  });
});

describe("mobile clients", () => {
  it("iOS zooms by CSS up to 120, styles the system bars and answers updates with disabled at once", async () => {
    const setStyle = vi.fn(async () => undefined);
    const update = vi.fn(async () => ({ phase: "current" }));
    installContainer("ios", { SystemBars: { setStyle }, ClientUpdate: { update } });
    localStorage.setItem("tv.client.zoom", "200");
    const b = await start();
    expect(root.getAttribute("data-client")).toBe("ios");
    expect(b.maxZoom()).toBe(120);
    expect(b.zoom()).toBe(120);
    expect(root.style.getPropertyValue("--client-zoom")).toBe("1.2");
    await vi.waitFor(() => expect(setStyle).toHaveBeenCalledWith({ style: "LIGHT" }));
    root.setAttribute("data-theme", "dark");
    await vi.waitFor(() => expect(setStyle).toHaveBeenLastCalledWith({ style: "DARK" }));
    expect(await b.update("check")).toEqual({ phase: "disabled", version: "", notes: "", received: 0, total: 0 });
    expect(update).not.toHaveBeenCalled();
  });

  it("Android sends update commands to its plugin as the action", async () => {
    const update = vi.fn(async () => ({ phase: "downloading", version: "0.2.0", received: 10 }));
    installContainer("android", { ClientUpdate: { update } });
    vi.spyOn(console, "warn").mockImplementation(() => {});
    const b = await start();
    expect(root.getAttribute("data-client")).toBe("android");
    expect(await b.update("download")).toEqual({ phase: "downloading", version: "0.2.0", notes: "", received: 10, total: 0 });
    expect(update).toHaveBeenCalledWith({ action: "download" });
  });

  it("warns when the system bars plugin is missing", async () => {
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    installContainer("android", { ClientUpdate: { update: async () => ({ phase: "" }) } });
    await start();
    await vi.waitFor(() => expect(warn).toHaveBeenCalledWith("无法同步窗口主题", expect.any(Error)));
  });
});

describe("update on the desktop", () => {
  it("forwards the command and fills the state", async () => {
    const { calls } = installHost((method) =>
      method === "Client.Update" ? { phase: "available", version: "0.2.0", notes: "修复", received: 0, total: 0 } : null,
    );
    const b = createClientBridge(window);
    expect(await b.update("check")).toEqual({ phase: "available", version: "0.2.0", notes: "修复", received: 0, total: 0 });
    expect(calls).toEqual([["Client.Update", "check"]]);
  });

  it.each([
    ["a rejected call", () => Promise.reject(new Error("busy"))],
    ["an answer that is not a state", () => "ok"],
    ["an answer without a phase", () => ({ version: "0.2.0" })],
  ])("rejects on %s", async (_name, answer) => {
    installHost((method) => (method === "Client.Update" ? answer() : null));
    await expect(createClientBridge(window).update("status")).rejects.toThrow();
  });
});

describe("plain browser", () => {
  it("does nothing: no mark, no zoom, no keys, no theme, updates disabled", async () => {
    const add = vi.spyOn(window, "addEventListener");
    window.matchMedia = (() => ({ matches: true })) as unknown as typeof window.matchMedia;
    localStorage.setItem("tv.client.zoom", "130");
    const b = await start();
    expect(b.platform).toBeUndefined();
    expect(b.version).toBeUndefined();
    expect(root.hasAttribute("data-client")).toBe(false);
    expect(root.hasAttribute("data-theme")).toBe(false);
    expect(add).not.toHaveBeenCalled();
    expect(keyDown("=").defaultPrevented).toBe(false);
    const heard = vi.fn();
    window.addEventListener(ZOOM_EVENT, heard);
    await b.setZoom(120);
    window.removeEventListener(ZOOM_EVENT, heard);
    expect(heard).not.toHaveBeenCalled();
    expect(b.zoom()).toBe(100);
    expect(localStorage.getItem("tv.client.zoom")).toBe("130");
    expect(root.style.getPropertyValue("--client-zoom")).toBe("");
    expect((await b.update("check")).phase).toBe("disabled");
  });
});
