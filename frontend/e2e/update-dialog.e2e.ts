import { mkdirSync } from "node:fs";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import type { Page } from "playwright-core";
import { beforeAll, describe, expect, it } from "vitest";
import { browserAndApp } from "./browser-and-app";

const shotsDir = fileURLToPath(new URL("../test-results/update-dialog", import.meta.url));

const app = browserAndApp();

beforeAll(() => {
  mkdirSync(shotsDir, { recursive: true });
});

interface HostScript {
  /** Status polls a check stays "checking" before it answers. */
  checkPolls: number;
  /** What a finished check finds. */
  found: "available" | "current";
  /** The desktop host's bridge, or the Android container's update plugin. */
  platform?: "desktop" | "android";
  notes?: string;
}

/**
 * The desktop host's page bridge as the update manager would answer it: a check that takes a
 * few polls, a 10 MB download in two steps, verification, then ready. Every call is recorded.
 */
function scriptHost(script: HostScript) {
  const total = 10485760;
  const state = { phase: "", version: "", notes: "", received: 0, total: 0 };
  const calls: string[] = [];
  let pollsLeft = 0;
  const idle = ["", "available", "current", "failed", "disabled", "cancelled"];
  function advance() {
    if (state.phase === "checking" && --pollsLeft <= 0) {
      if (script.found === "available") {
        Object.assign(state, {
          phase: "available",
          version: "0.1.20",
          notes: script.notes ?? "  新增服务器巡检看板\n修复告警推送在夜间模式下的延迟\n优化 Agent 对话的流式渲染  ",
        });
      } else state.phase = "current";
    } else if (state.phase === "downloading") {
      state.received = Math.min(total, state.received + total / 2);
      state.total = total;
      if (state.received >= total) state.phase = "verifying";
    } else if (state.phase === "verifying") state.phase = "ready";
  }
  const host = {
    calls,
    async call(method: string, ...args: unknown[]) {
      if (method !== "Client.Update") return null;
      const command = String(args[0]);
      calls.push(command);
      if (command === "check" && idle.includes(state.phase)) {
        Object.assign(state, { phase: "checking", version: "", notes: "", received: 0, total: 0 });
        pollsLeft = script.checkPolls;
      } else if (command === "download" && state.phase === "available") state.phase = "downloading";
      else if (command === "status") advance();
      return { ...state };
    },
  };
  if (script.platform === "android") {
    const plugins = {
      ClientUpdate: { update: ({ action }: { action: string }) => host.call("Client.Update", action) },
      SystemBars: { setStyle: async () => undefined },
    };
    Object.defineProperty(window, "Capacitor", { value: { getPlatform: () => "android", Plugins: plugins } });
  } else {
    Object.defineProperty(window, "__tervala", { value: host });
  }
  Object.defineProperty(window, "__updateCalls", { value: calls });
}

/** Opens the built application inside a scripted client, with time standing still. */
async function openClient(script: HostScript, viewport = { width: 1280, height: 800 }): Promise<Page> {
  const page = await app.browser.newPage({ viewport });
  // only the test moves time, so no step races a timer
  const start = new Date("2025-01-06T09:00:00Z");
  await page.clock.install({ time: start });
  await page.clock.pauseAt(new Date(start.getTime() + 1_000));
  await page.addInitScript(scriptHost, script);
  await page.goto(app.server.url + "/");
  await page.locator("dialog.update-dialog").waitFor({ state: "attached" });
  return page;
}

/** What the settings page's check button does. */
const requestCheck = (page: Page) => page.evaluate(() => window.dispatchEvent(new Event("tv.checkUpdate")));

const calls = (page: Page) => page.evaluate(() => (window as unknown as { __updateCalls: string[] }).__updateCalls);
const heading = (page: Page) => page.locator("dialog h2").textContent();
const dialogOpen = (page: Page) => page.locator("dialog").evaluate((d) => (d as HTMLDialogElement).open);
const shot = (page: Page, name: string) => page.screenshot({ path: join(shotsDir, `${name}.png`), animations: "disabled" });

describe("client update dialog in a browser", () => {
  it("walks a quiet check from an offer through the download to ready and restart", async () => {
    const page = await openClient({ checkPolls: 2, found: "available" });
    expect(await page.getAttribute("html", "data-client")).toBe("desktop");
    const opener = page.locator("button:visible").first();
    await opener.focus();

    // the background check after 10 s shows nothing while the manager is still checking
    await page.clock.runFor(10_000);
    expect(await calls(page)).toEqual(["check"]);
    expect(await dialogOpen(page)).toBe(false);
    await page.clock.runFor(160);
    expect(await dialogOpen(page)).toBe(false);
    await page.clock.runFor(160);

    const dialog = page.getByRole("dialog", { name: "发现新版本" });
    await dialog.waitFor();
    expect(await dialog.getAttribute("aria-modal")).toBe("true");
    expect(await dialog.evaluate((d) => d.contains(document.activeElement))).toBe(true);
    expect(await page.locator(".update-dialog-versions").textContent()).toBe("Tervala 0.1.19\u3000→\u30000.1.20");
    expect(await page.locator(".update-dialog-notes").innerText()).toBe("新增服务器巡检看板\n修复告警推送在夜间模式下的延迟\n优化 Agent 对话的流式渲染");
    const layout = await dialog.evaluate((d) => {
      const style = getComputedStyle(d);
      return {
        width: d.getBoundingClientRect().width,
        radius: style.borderTopLeftRadius,
        region: style.getPropertyValue("--app-region").trim(),
        backdrop: getComputedStyle(d, "::backdrop").backdropFilter,
        tile: document.querySelector(".update-dialog-tile")!.getBoundingClientRect().width,
      };
    });
    expect(layout).toEqual({ width: 420, radius: "18px", region: "no-drag", backdrop: expect.stringContaining("blur"), tile: 44 });
    await shot(page, "1-available");

    await page.getByRole("button", { name: "下载更新" }).click();
    await expect.poll(() => heading(page)).toBe("正在下载更新");
    await expect.poll(() => page.locator(".update-dialog-counts").textContent()).toBe("正在连接下载服务器");
    const bar = page.getByRole("progressbar", { name: "正在下载更新" });
    expect(await bar.getAttribute("aria-valuenow")).toBeNull();
    expect(await bar.evaluate((b) => b.getBoundingClientRect().height)).toBe(8);

    // Escape never closes the dialog while the download runs, not even pressed again
    await page.keyboard.press("Escape");
    await page.keyboard.press("Escape");
    expect(await dialogOpen(page)).toBe(true);
    await shot(page, "2-connecting");

    await page.clock.runFor(160);
    await expect.poll(() => page.locator(".update-dialog-counts").innerText()).toBe("5.00 MB / 10.00 MB\n50%");
    expect(await bar.getAttribute("aria-valuenow")).toBe("50");
    await shot(page, "3-downloading");

    await page.clock.runFor(160);
    await expect.poll(() => heading(page)).toBe("正在校验安装包");
    expect(await page.locator("dialog button").count()).toBe(0);
    expect(await page.locator("dialog progress").getAttribute("value")).toBeNull();

    await page.clock.runFor(160);
    await expect.poll(() => heading(page)).toBe("更新已就绪");
    expect(await page.locator(".update-dialog-notes").textContent()).toBe("签名校验已通过。重启后即可使用新版，也可以留到下次启动时生效。");
    expect(await page.locator("dialog button").allTextContents()).toEqual(["稍后", "立即重启"]);
    await page.keyboard.press("Tab");
    await shot(page, "4-ready");

    await page.getByRole("button", { name: "立即重启" }).click();
    await page.clock.runFor(1_000);
    expect(await heading(page)).toBe("更新已就绪");
    await expect.poll(() => calls(page)).toEqual(["check", "status", "status", "download", "status", "status", "status", "install"]);

    await page.keyboard.press("Escape");
    await expect.poll(() => dialogOpen(page)).toBe(false);
    await expect.poll(() => opener.evaluate((b) => b === document.activeElement)).toBe(true);
    await page.close();
  });

  it("shows every outcome of the explicit check, fitting a narrow dark window", async () => {
    const page = await openClient({ checkPolls: 1, found: "current" }, { width: 360, height: 640 });
    await page.evaluate(() => document.documentElement.setAttribute("data-theme", "dark"));
    await requestCheck(page);
    await expect.poll(() => heading(page)).toBe("正在检查更新");
    await shot(page, "5-checking-dark");
    await page.clock.runFor(160);
    await expect.poll(() => heading(page)).toBe("已是最新版本");
    expect(await page.locator("dialog").evaluate((d) => d.getBoundingClientRect().width)).toBe(328);
    await shot(page, "6-current-dark-narrow");
    await page.getByRole("button", { name: "关闭" }).click();
    await expect.poll(() => dialogOpen(page)).toBe(false);
    // closing sent nothing, and the 10 s check does not follow an explicit one
    await page.clock.runFor(20_000);
    expect(await calls(page)).toEqual(["check", "status"]);
    await page.close();
  });

  it("on Android: the package wording, touch-sized buttons, and long notes that scroll", async () => {
    const notes = Array.from({ length: 60 }, (_, i) => `第 ${i + 1} 项：改进与修复`).join("\n");
    const page = await openClient({ checkPolls: 1, found: "available", platform: "android", notes }, { width: 400, height: 800 });
    expect(await page.getAttribute("html", "data-client")).toBe("android");
    await requestCheck(page);
    await page.clock.runFor(160);
    await expect.poll(() => heading(page)).toBe("发现新版本");
    const layout = await page.locator("dialog").evaluate((d) => {
      const notes = d.querySelector(".update-dialog-notes")!;
      return {
        notesHeight: notes.getBoundingClientRect().height,
        scrolls: notes.scrollHeight > notes.clientHeight,
        buttons: [...d.querySelectorAll("button")].map((b) => b.getBoundingClientRect().height),
        region: getComputedStyle(d).getPropertyValue("--app-region").trim(),
      };
    });
    expect(layout).toEqual({ notesHeight: 280, scrolls: true, buttons: [44, 44], region: "" });
    await shot(page, "7-android-long-notes");
    await page.close();
  });
});
