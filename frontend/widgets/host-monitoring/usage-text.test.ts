import { describe, expect, it } from "vitest";
import { areaText, consoleHref, fetchedClock, stepText, usageTimeLabel, usageTitle, usageTooltipTime } from "./usage-text";

/** 2026-03-10 00:00 in UTC+8. */
const DAY0 = Date.UTC(2026, 2, 9, 16) / 1000;
const HOUR = 3600;

describe("usage times in UTC+8", () => {
  it.each<[string, { start: number; end: number; range: string }, number, string]>([
    ["a day's span writes the clock", { start: DAY0, end: DAY0 + 24 * HOUR, range: "24h" }, DAY0 + 14.5 * HOUR, "14:30"],
    ["the end of today reads 24:00", { start: DAY0, end: DAY0 + 24 * HOUR, range: "today" }, DAY0 + 24 * HOUR, "24:00"],
    ["… and of yesterday", { start: DAY0 - 24 * HOUR, end: DAY0, range: "yesterday" }, DAY0, "24:00"],
    ["the end of 24 hours is a clock", { start: DAY0, end: DAY0 + 24 * HOUR, range: "24h" }, DAY0 + 24 * HOUR, "00:00"],
    ["more than a day writes the day", { start: DAY0 - 6 * 24 * HOUR, end: DAY0 + 24 * HOUR, range: "7d" }, DAY0 + 5 * HOUR, "3/10"],
    ["the day follows UTC+8, not UTC", { start: DAY0 - 6 * 24 * HOUR, end: DAY0 + 24 * HOUR, range: "7d" }, DAY0 - 1, "3/9"],
  ])("%s", (_name, window, t, label) => {
    expect(usageTimeLabel(window)(t)).toBe(label);
  });

  it.each<[number | undefined, string]>([
    [300, "3/10 14:00 – 14:05"],
    [3600, "3/10 14:00 – 15:00"],
    [undefined, "3/10 14:00"],
  ])("tooltip with step %s", (step, text) => {
    expect(usageTooltipTime(step)(DAY0 + 14 * HOUR)).toBe(text);
  });

  it.each<[unknown, string | undefined]>([
    ["2026-03-10T06:17:42Z", "14:17"],
    [DAY0 + 9 * HOUR, "09:00"],
    ["not a time", undefined],
    [undefined, undefined],
  ])("fetched at %s", (fetchedAt, clock) => {
    expect(fetchedClock(fetchedAt)).toBe(clock);
  });
});

describe("usage texts", () => {
  it.each<[number | undefined, string]>([
    [3600, "每小时"],
    [300, "每 5 分钟"],
    [90, "每 1.5 分钟"],
    [undefined, "项目采样"],
  ])("step %s", (step, text) => {
    expect(stepText(step)).toBe(text);
  });

  it.each<[unknown, string | undefined]>([
    ["oversea", "境外"],
    ["china", "境内"],
    ["", undefined],
    [undefined, undefined],
  ])("area %s", (area, text) => {
    expect(areaText(area)).toBe(text);
  });

  it.each<[unknown, string, string]>([
    ["CDN 流量", "today", "CDN 流量"],
    [undefined, "today", "今日用量"],
    ["  ", "7d", "7 天用量"],
    [undefined, "90d", "90d用量"],
    [undefined, "", "用量"],
  ])("title %s over %s", (title, range, text) => {
    expect(usageTitle(title, range)).toBe(text);
  });
});

describe("consoleHref", () => {
  it.each<[unknown, string | undefined]>([
    ["https://console.example.com/cdn", "https://console.example.com/cdn"],
    ["http://10.0.0.2:8080/", "http://10.0.0.2:8080/"],
    // an address that would run script or leave the web is not opened
    ["javascript:alert(1)", undefined],
    ["JAVASCRIPT:alert(1)", undefined],
    ["data:text/html,<script>alert(1)</script>", undefined],
    ["file:///etc/passwd", undefined],
    ["//evil.example/x", undefined],
    ["console", undefined],
    [42, undefined],
  ])("%s", (address, href) => {
    expect(consoleHref(address)).toBe(href);
  });
});
