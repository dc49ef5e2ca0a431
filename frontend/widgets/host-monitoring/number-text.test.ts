import { describe, expect, it } from "vitest";
import { containerMemoryText, gigabytesText, intervalText, memoryOfTotal, percentText, storageOfTotal } from "./number-text";

describe("percentText", () => {
  it.each<[unknown, string]>([
    [12.0, "12%"],
    [12.34, "12.3%"],
    [12.36, "12.4%"],
    [0, "0%"],
    [99.96, "100%"],
    // grouped digits for a runaway reading
    [1234.56, "1,234.6%"],
    [-3.25, "-3.3%"],
    // rounds to zero: no "-0"
    [-0.04, "0%"],
    [undefined, "—"],
    [null, "—"],
    ["12", "—"],
    [Number.NaN, "—"],
    [Number.POSITIVE_INFINITY, "—"],
  ])("%s → %s", (value, text) => {
    expect(percentText(value)).toBe(text);
  });
});

describe("gigabytesText", () => {
  it.each<[unknown, string]>([
    [0.5, "0.50"],
    [0.999, "1.00"],
    [1, "1.0"],
    [51.24, "51.2"],
    [2048, "2,048.0"],
    ["3", "—"],
  ])("%s → %s", (value, text) => {
    expect(gigabytesText(value)).toBe(text);
  });
});

describe("containerMemoryText", () => {
  it.each<[unknown, string]>([
    // from 1024 MB on, gigabytes
    [2048, "2.0 GB"],
    [1024, "1.0 GB"],
    [1320, "1.3 GB"],
    [1023, "1,023 MB"],
    [410, "410 MB"],
    [10, "10 MB"],
    [9.96, "10.0 MB"],
    [8.52, "8.5 MB"],
    [0, "0.0 MB"],
    [undefined, "—"],
    ["2048", "—"],
  ])("%s → %s", (value, text) => {
    expect(containerMemoryText(value)).toBe(text);
  });
});

describe("used of total", () => {
  it.each<[Record<string, unknown>, string | undefined]>([
    [{ mem_used_mb: 3210, mem_total_mb: 7940 }, "3.1 / 7.8 GB"],
    [{ mem_used_mb: 512, mem_total_mb: 1024 }, "0.50 / 1.0 GB"],
    // a reading without its total is left out rather than "NaN"
    [{ mem_used_mb: 3210 }, undefined],
    [{ mem_total_mb: 7940 }, undefined],
    [{ mem_used_mb: "3210", mem_total_mb: 7940 }, undefined],
  ])("memory of %o → %s", (values, text) => {
    expect(memoryOfTotal(values)).toBe(text);
  });

  it.each<[Record<string, unknown>, string | undefined]>([
    [{ disk_used_gb: 112.6, disk_total_gb: 280 }, "112.6 / 280.0 GB"],
    // used is the total minus the free space without a used figure
    [{ disk_free_gb: 24.7, disk_total_gb: 200 }, "175.3 / 200.0 GB"],
    [{ disk_used_gb: 10, disk_free_gb: 1, disk_total_gb: 200 }, "10.0 / 200.0 GB"],
    // neither used nor free: no used/total line
    [{ disk_total_gb: 200 }, undefined],
    [{ disk_used_gb: 10 }, undefined],
    [{ disk_free_gb: null, disk_total_gb: 200 }, undefined],
  ])("storage of %o → %s", (values, text) => {
    expect(storageOfTotal(values)).toBe(text);
  });
});

describe("intervalText", () => {
  it.each<[unknown, string | undefined]>([
    [300, "5 分钟"],
    [60, "1 分钟"],
    [3600, "60 分钟"],
    [90, "90 秒"],
    [45, "45 秒"],
    [0, undefined],
    [-60, undefined],
    [undefined, undefined],
    ["300", undefined],
  ])("%s → %s", (seconds, text) => {
    expect(intervalText(seconds)).toBe(text);
  });
});
