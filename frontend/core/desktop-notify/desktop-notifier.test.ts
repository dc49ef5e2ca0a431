import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { createNotifier, type NotifierDeps } from "./desktop-notifier";
import { desktopRefused, setDesktopRefused } from "./notify-setting";

const notice = (tag: string, path = "/alerts") => ({ title: "告警：" + tag, body: "支付网关", tag, path });

function fakeNotification(permission: NotificationPermission) {
  const shown: { title: string; options: NotificationOptions; onclick: (() => void) | null; close: () => void }[] = [];
  class Fake {
    static permission = permission;
    onclick: (() => void) | null = null;
    close = vi.fn();
    constructor(
      public title: string,
      public options: NotificationOptions,
    ) {
      shown.push(this);
    }
  }
  return { Api: Fake as unknown as typeof Notification, shown };
}

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

function setup(over: Partial<NotifierDeps> = {}) {
  const calls: unknown[][] = [];
  const answer = { value: "shown" as unknown, fail: false };
  const host = {
    call: vi.fn((method: string, ...args: unknown[]) => {
      calls.push([method, ...args]);
      return answer.fail ? Promise.reject(new Error("unknown method")) : Promise.resolve(answer.value);
    }),
  };
  const notify = createNotifier({ host, enabled: () => true, now: Date.now, setTimer: (fn, ms) => setTimeout(fn, ms), ...over });
  return { notify, calls, answer };
}

describe("desktop notifier", () => {
  it("sends a thousand alerts in a second as five calls, then one summary a minute after the first", async () => {
    const t = setup();
    for (let i = 0; i < 1000; i++) {
      t.notify(notice("al_" + i));
      vi.advanceTimersByTime(1);
    }
    expect(t.calls.map((c) => (c[1] as { tag: string }).tag)).toEqual(["al_0", "al_1", "al_2", "al_3", "al_4"]);
    await vi.advanceTimersByTimeAsync(60_000);
    expect(t.calls).toHaveLength(6);
    expect(t.calls[5]).toEqual(["Client.Notify", { title: "另有 995 条新告警", body: "", tag: "folded", path: "/alerts" }]);
    await vi.advanceTimersByTimeAsync(600_000);
    expect(t.calls).toHaveLength(6);
  });

  it("keeps a click inside the page root and learns when the desktop has no notification service", async () => {
    setDesktopRefused(false);
    const t = setup();
    t.answer.value = "unavailable";
    t.notify(notice("a", "//evil.example"));
    await vi.waitFor(() => expect(desktopRefused()).toBe(true));
    expect(t.calls[0]).toEqual(["Client.Notify", notice("a", "/alerts")]);
    t.answer.value = "shown";
    t.notify(notice("b", "javascript:alert(1)"));
    await vi.waitFor(() => expect(desktopRefused()).toBe(false));
    t.answer.fail = true; // a host without the call
    t.notify(notice("c"));
    await vi.waitFor(() => expect(desktopRefused()).toBe(true));
  });

  it("sends nothing while switched off", () => {
    const t = setup({ enabled: () => false });
    t.notify(notice("a"));
    expect(t.calls).toEqual([]);
  });

  it.each<[NotificationPermission, number]>([
    ["granted", 1],
    ["default", 0],
    ["denied", 0],
  ])("in a browser uses the Notification API only when allowed (%s)", (permission, count) => {
    const { Api, shown } = fakeNotification(permission);
    const open = vi.fn();
    const notify = createNotifier({ enabled: () => true, Notification: Api, open });
    notify(notice("al_1", "/projects/p1/alerts"));
    expect(shown).toHaveLength(count);
    if (count === 0) return;
    expect([shown[0].title, shown[0].options]).toEqual(["告警：al_1", { body: "支付网关", tag: "al_1" }]);
    shown[0].onclick?.();
    expect(open).toHaveBeenCalledWith("/projects/p1/alerts");
  });
});
