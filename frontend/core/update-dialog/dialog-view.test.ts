import { describe, expect, it } from "vitest";
import type { ClientPlatform, UpdateState } from "../bridge/client-bridge";
import { dialogView, downloadPercent, megabytes, releaseNotes } from "./dialog-view";
import { updateState } from "./test-state";

const labels = (view: ReturnType<typeof dialogView>) => view.buttons.map((b) => `${b.primary ? "*" : ""}${b.label}→${b.action}`);

describe("dialog by phase", () => {
  it.each<[string, ClientPlatform, string, string, string | undefined, string[]]>([
    ["checking", "desktop", "正在检查更新", "spinner", undefined, ["取消检查→cancel"]],
    ["current", "desktop", "已是最新版本", "check", undefined, ["关闭→close"]],
    ["available", "desktop", "发现新版本", "download", "点击下载后将自动校验更新包，确认后再重启或安装。", ["稍后→close", "*下载更新→download"]],
    ["downloading", "desktop", "正在下载更新", "spinner", undefined, ["取消下载→cancel"]],
    ["verifying", "desktop", "正在校验安装包", "spinner", undefined, []],
    ["cancelling", "desktop", "正在取消", "spinner", undefined, []],
    ["ready", "desktop", "更新已就绪", "check", "签名校验已通过。重启后即可使用新版，也可以留到下次启动时生效。", ["稍后→close", "*立即重启→install"]],
    ["ready", "android", "安装包已就绪", "check", "签名校验已通过。点击安装后，请在系统窗口中确认。", ["稍后→close", "*立即安装→install"]],
    ["failed", "desktop", "更新未完成", "alert", "网络连接或安装包校验遇到问题，请检查网络后重试。", ["关闭→close", "*重新检查→check"]],
    ["disabled", "android", "当前无法自动更新", "alert", "请确认应用安装目录可写，或从官网下载新版安装包。", ["关闭→close"]],
  ])("%s on %s", (phase, platform, heading, icon, paragraph, buttons) => {
    const view = dialogView(updateState(phase), platform);
    expect(view.heading).toBe(heading);
    expect(view.icon).toBe(icon);
    expect(view.paragraph).toBe(paragraph);
    expect(labels(view)).toEqual(buttons);
  });

  it("draws a closed dialog as current", () => {
    const view = dialogView(null, "desktop");
    expect([view.phase, view.heading, view.nextVersion, labels(view)]).toEqual(["current", "已是最新版本", "", ["关闭→close"]]);
  });

  it("names the offered version and, when known, the download size on the button", () => {
    const view = dialogView(updateState("available", { version: "0.1.20", total: 10485760 }), "desktop");
    expect(view.nextVersion).toBe("0.1.20");
    expect(view.buttons[1].label).toBe("下载更新 · 10.00 MB");
  });
});

describe("release notes", () => {
  const long = "新".repeat(1600);
  it.each([
    ["trimmed, keeping inner line breaks", "\n  修复登录\n新增看板  \n", "修复登录\n新增看板"],
    ["cut to the first 1500 characters", long, "新".repeat(1500)],
    ["cut without splitting a character outside the basic plane", "a".repeat(1499) + "🚀🚀", "a".repeat(1499) + "🚀"],
  ])("%s", (_name, notes, shown) => {
    expect(releaseNotes(notes)).toBe(shown);
    expect(dialogView(updateState("available", { notes }), "desktop").paragraph).toBe(shown);
  });

  it.each(["", "   ", "\n\t \n"])("blank notes %j show the default paragraph", (notes) => {
    expect(dialogView(updateState("available", { notes }), "desktop").paragraph).toBe("点击下载后将自动校验更新包，确认后再重启或安装。");
  });
});

describe("progress meter", () => {
  it.each<[string, Partial<UpdateState>, number | undefined, string | undefined, string | undefined]>([
    ["nothing received yet", { received: 0, total: 0 }, undefined, "正在连接下载服务器", undefined],
    ["half of a known total", { received: 5242880, total: 10485760 }, 50, "5.00 MB / 10.00 MB", "50%"],
    ["bytes before the total is announced", { received: 1572864, total: 0 }, undefined, "1.50 MB", undefined],
    ["a percentage rounded down", { received: 10485759, total: 10485760 }, 99, "10.00 MB / 10.00 MB", "99%"],
    ["more than announced", { received: 20971520, total: 10485760 }, 100, "20.00 MB / 10.00 MB", "100%"],
  ])("while downloading: %s", (_name, counts, percent, sizes, percentText) => {
    const { progress } = dialogView(updateState("downloading", counts), "desktop");
    expect(progress).toEqual({ percent, detail: { sizes, percent: percentText } });
  });

  it.each(["checking", "verifying", "cancelling"])("%s shows an indeterminate bar and no counts", (phase) => {
    expect(dialogView(updateState(phase, { received: 5, total: 10 }), "desktop").progress).toEqual({ percent: undefined });
  });

  it.each(["available", "ready", "failed", "current", "disabled"])("%s shows no bar", (phase) => {
    expect(dialogView(updateState(phase), "desktop").progress).toBeUndefined();
  });

  it.each([
    [0, "0.00 MB"],
    [1048576, "1.00 MB"],
    [1101004, "1.05 MB"],
    [157286400, "150.00 MB"],
  ])("%i bytes are %s", (bytes, text) => {
    expect(megabytes(bytes)).toBe(text);
  });

  it("has no percentage without a total", () => {
    expect(downloadPercent(10, 0)).toBeUndefined();
  });
});
