import { describe, expect, it } from "vitest";
import { clockSeconds } from "../../core/format";
import {
  alertActions,
  alertIconTone,
  alertPillTone,
  centreCount,
  deliveryParts,
  deliverySummary,
  investigationDraft,
  probeLine,
  readAlert,
  readAlerts,
  tabCount,
  type DeliveryView,
} from "./alert-view";
import { readRule, ruleLine } from "./rule-view";

const at = (h: number, m: number, s: number) => new Date(2026, 2, 7, h, m, s).getTime() / 1000;
const delivery = (over: Partial<DeliveryView> = {}): DeliveryView => ({ at: "", phase: "", channel: "", status: "accepted", messageId: "", ...over });

describe("detection rounds and deliveries", () => {
  it.each([
    ["three failed probes and two deliveries", [1, 2, 3], [delivery(), delivery()], "首次检测和 2 次重试均失败 · 通知记录"],
    ["probes without deliveries", [1, 2], [], "首次检测和 1 次重试均失败 · 检测记录"],
    ["deliveries without probes", [], [delivery()], "通知记录"],
    ["an empty probe list counts as none", [], [], null],
  ])("summary of %s", (_name, probes, deliveries, expected) => {
    expect(deliverySummary({ probes, deliveries })).toBe(expected);
  });

  it.each([
    ["seconds since 1970, in the order sent", [at(9, 0, 30), at(9, 0, 0)], "触发轮次\u300009:00:30 → 09:00:00"],
    ["an ISO text", [new Date(at(23, 59, 59) * 1000).toISOString()], "触发轮次\u300023:59:59"],
    ["an impossible date shows as missing", [1e20, "yesterday", null, at(8, 5, 7)], "触发轮次\u3000— → — → — → 08:05:07"],
    ["no probes", [], null],
  ])("probe line of %s", (_name, probes, expected) => {
    expect(probeLine(probes, clockSeconds)).toBe(expected);
  });

  it.each([
    ["an alert notice with channel", delivery({ channel: "短信" }), { notice: "告警通知 · 短信", label: "已受理", warn: false }],
    ["a recovery notice", delivery({ phase: "resolved", status: "skipped" }), { notice: "恢复通知", label: "脚本跳过", warn: false }],
    ["no matching channel", delivery({ status: "filtered" }), { notice: "告警通知", label: "无匹配渠道", warn: false }],
    ["unconfirmed, in the warning colour", delivery({ status: "unconfirmed" }), { notice: "告警通知", label: "未确认受理", warn: true }],
    ["an unknown status keeps its own word", delivery({ status: "bounced" }), { notice: "告警通知", label: "bounced", warn: false }],
    ["a status named like an object key", delivery({ status: "constructor" }), { notice: "告警通知", label: "constructor", warn: false }],
  ])("%s", (_name, d, expected) => {
    expect(deliveryParts(d)).toEqual(expected);
  });
});

describe("counts beside the title", () => {
  it.each([
    ["4 with failed probes", { count: 4, failedProbes: [1, 2] }, "连续 4 轮", "×4"],
    ["4 with an empty probe list", { count: 4, failedProbes: [] }, "×4", "×4"],
    ["4 without probes", { count: 4 }, "×4", "×4"],
    ["1", { count: 1, failedProbes: [1] }, null, null],
    ['the text "3"', { count: "3" }, null, null],
    ["negative", { count: -2 }, null, null],
    ["NaN", { count: Number.NaN }, null, null],
  ])("count %s", (_name, raw, centre, tab) => {
    const alert = readAlert(raw);
    expect(centreCount(alert)).toBe(centre);
    expect(tabCount(alert)).toBe(tab);
  });
});

describe("buttons, icon and pill per status", () => {
  it.each([
    ["firing", "critical", { ack: true, resolve: true }, "down", "down"],
    ["acked", "warning", { ack: false, resolve: true }, "warn", "warn"],
    ["resolved", "critical", { ack: false, resolve: false }, "ok", "ok"],
    ["silenced", "CRITICAL", { ack: false, resolve: true }, "warn", "down"],
    ["", "", { ack: false, resolve: true }, "warn", "down"],
  ])("%s (%s)", (status, severity, actions, icon, pill) => {
    expect(alertActions(status)).toEqual(actions);
    expect(alertIconTone({ status, severity })).toBe(icon);
    expect(alertPillTone(status)).toBe(pill);
  });
});

describe("hand-over draft", () => {
  it.each([
    [
      { id: "alt_1", title: "磁盘使用率超过 85%" },
      "请只读排查告警 alt_1（磁盘使用率超过 85%），核实关联仓库和故障时的版本，生成一份可交给 Codex 的工单。不要修改或重启生产服务。",
    ],
    [{ id: "a/b?c", title: "" }, "请只读排查告警 a/b?c（），核实关联仓库和故障时的版本，生成一份可交给 Codex 的工单。不要修改或重启生产服务。"],
  ])("for %o", (alert, expected) => {
    expect(investigationDraft(alert)).toBe(expected);
  });
});

describe("rule line", () => {
  it.each([
    ["for 2", { metric: "srv.disk_pct", op: ">", threshold: 85, for: 2 }, "srv.disk_pct > 85 · 连续 2 次"],
    ["for 1 has no consecutive part", { metric: "cpu", op: ">=", threshold: 0.5, for: 1 }, "cpu >= 0.5"],
    ['for as the text "2"', { metric: "cpu", op: "<", threshold: 10, for: "2" }, "cpu < 10"],
    ["missing threshold", { metric: "cpu", op: ">" }, "cpu >"],
  ])("%s", (_name, raw, expected) => {
    expect(ruleLine(readRule(raw))).toBe(expected);
  });

  it("counts only the exact severity critical as danger", () => {
    expect([readRule({ severity: "critical" }), readRule({ severity: "CRITICAL" })].map((r) => r.critical)).toEqual([true, false]);
  });
});

describe("malformed alert records", () => {
  const hostile: [string, unknown][] = [
    ["null", null],
    ["a number", 7],
    ["a list", [1, 2]],
    ["fields of the wrong type", { id: 12, title: { x: 1 }, message: null, status: 3, count: "3", failedProbes: "1,2", deliveries: {} }],
    ["deliveries with holes", { id: "a", deliveries: [null, 5, { at: 9, status: 1, messageId: 42 }] }],
    ["a 100 KB message", { id: "a", message: "长".repeat(100_000) }],
  ];
  it.each(hostile)("%s reads into text fields", (_name, raw) => {
    const view = readAlert(raw);
    for (const key of ["id", "projectId", "title", "message", "status", "severity"] as const) {
      expect(typeof view[key]).toBe("string");
      expect(view[key]).not.toMatch(/undefined|NaN|\[object/);
    }
    expect(Array.isArray(view.probes) && Array.isArray(view.deliveries)).toBe(true);
  });

  it("keeps the numeric message id of a delivery as text and drops entries that are not records", () => {
    const view = readAlert({ deliveries: [null, 5, { at: 9, status: 1, messageId: 42 }] });
    expect(view.deliveries).toEqual([{ at: 9, phase: "", channel: "", status: "1", messageId: "42" }]);
  });

  it("reads anything but a list as no alerts, and hands an unchanged record the same view", () => {
    expect(readAlerts({ alerts: [] })).toEqual([]);
    const record = { id: "a", title: "t" };
    expect(readAlert(record)).toBe(readAlert(record));
  });
});
