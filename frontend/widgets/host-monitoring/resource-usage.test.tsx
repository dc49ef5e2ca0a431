import { cleanup, fireEvent, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeAll, describe, expect, it, vi } from "vitest";
import * as notify from "../../core/toast/notify";
import { ResourceUsagePanel } from "./ResourceUsagePanel";
import { brokenTexts, fakeLayoutWidth, fakeServer, renderWithQueries } from "./test-server";

beforeAll(() => fakeLayoutWidth(700));
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

const GiB = 1024 ** 3;
/** 2026-03-10 00:00 in UTC+8. */
const DAY0 = Date.UTC(2026, 2, 9, 16) / 1000;
const series = (values: number[], step = 3600) => values.map((v, i) => ({ t: DAY0 + i * step, v }));

const cdn = {
  metrics: [
    { metric: "traffic", label: "出站流量", unit: "B" },
    { metric: "request", label: "请求数", unit: "次" },
    { metric: "bandwidth", label: "", unit: "bps" },
  ],
  series: {
    traffic: { points: series([GiB, 3 * GiB, 2 * GiB]), value: 6 * GiB },
    request: { points: series([120, 4000, 98]), value: 4218 },
    bandwidth: { points: series([2e6, 8e6, 5e6]), value: 8e6 },
  },
  step: 3600,
  start: DAY0,
  end: DAY0 + 86_400,
  range: "today",
  ranges: ["today", "yesterday", "7d"],
  area: "oversea",
  fetchedAt: "2026-03-10T06:17:42Z",
  console: "https://console.example.com/cdn",
};

const usagePath = (period = "") => `/api/projects/p1/resources/res_cdn/usage?range=${period}`;
const resource = { id: "res_cdn", projectIds: ["p1"] };

async function openPanel(answers: Record<string, unknown>) {
  const server = fakeServer(answers);
  const view = renderWithQueries(<ResourceUsagePanel projectId="p1" resource={resource} vendor="多吉云" />);
  return { server, ...view };
}

describe("resource usage panel", () => {
  it("draws bytes in GB with two decimals and names the facts of the answer", async () => {
    const { container } = await openPanel({ [usagePath()]: cdn });
    const section = await screen.findByRole("region", { name: "今日用量" });
    expect(section.className).toBe("cdn-usage");
    expect(within(section).getByText("多吉云 · 北京时间 · 每小时 · 境外")).toBeTruthy();
    const values = [...container.querySelectorAll(".time-chart-axis text")].map((t) => t.textContent).filter((t) => t!.endsWith("GB"));
    expect(values.length).toBeGreaterThan(2);
    expect(values.every((v) => /^\d+(\.\d+)? GB$/.test(v!))).toBe(true);
    expect(screen.getByRole("button", { name: "刷新用量 14:17 更新" }).textContent).toBe("14:17 更新");
    expect(screen.getByText("按域名直接查询 · 近期数据可能有延迟")).toBeTruthy();
    const link = screen.getByRole("link", { name: "管理控制台" });
    expect([link.getAttribute("href"), link.getAttribute("target")]).toEqual(["https://console.example.com/cdn", "_blank"]);
  });

  it("gives every metric button its own scale and colour", async () => {
    await openPanel({ [usagePath()]: cdn });
    const group = await screen.findByRole("group", { name: "选择用量曲线" });
    const buttons = within(group).getAllByRole("button");
    expect(buttons.map((b) => b.textContent)).toEqual(["出站流量6.00 GB", "请求数4,218 次", "bandwidth8.00 Mbps"]);
    expect(buttons.map((b) => (b.querySelector(".usage-swatch") as HTMLElement).style.background)).toEqual(["var(--s1)", "var(--s4)", "var(--s2)"]);
    expect(buttons.map((b) => b.getAttribute("aria-pressed"))).toEqual(["true", "false", "false"]);
  });

  it("draws a count with no decimals when its button is pressed", async () => {
    const { container } = await openPanel({ [usagePath()]: cdn });
    fireEvent.click(await screen.findByRole("button", { name: /^请求数/ }));
    const labels = [...container.querySelectorAll(".time-chart-axis text")].map((t) => t.textContent!).filter((t) => t.endsWith("次"));
    expect(labels.length).toBeGreaterThan(2);
    expect(labels.every((l) => !l.includes("."))).toBe(true);
    expect(screen.getByRole("button", { name: /^请求数/ }).getAttribute("aria-pressed")).toBe("true");
  });

  it("labels the end of today 24:00", async () => {
    const { container } = await openPanel({ [usagePath()]: cdn });
    await screen.findByRole("region", { name: "今日用量" });
    const times = [...container.querySelectorAll(".time-chart-axis text")].map((t) => t.textContent!).filter((t) => t.includes(":"));
    expect(times[0]).toBe("00:00");
    expect(times[times.length - 1]).toBe("24:00");
  });

  it("asks for a pressed period and keeps the offered periods while it loads", async () => {
    const { server } = await openPanel({
      [usagePath()]: cdn,
      [usagePath("7d")]: { ...cdn, range: "7d", start: DAY0 - 6 * 86_400, title: "CDN 流量" },
    });
    const periods = await screen.findByRole("group", { name: "用量时间范围" });
    expect(
      within(periods)
        .getAllByRole("button")
        .map((b) => b.textContent),
    ).toEqual(["今日", "昨日", "7 天"]);
    fireEvent.click(within(periods).getByRole("button", { name: "7 天" }));
    expect(screen.getByRole("group", { name: "用量时间范围" })).toBeTruthy();
    await screen.findByRole("region", { name: "CDN 流量" });
    expect(server.calls).toEqual(["GET " + usagePath(), "GET " + usagePath("7d")]);
    expect(
      within(screen.getByRole("group", { name: "用量时间范围" }))
        .getByRole("button", { name: "7 天" })
        .getAttribute("aria-pressed"),
    ).toBe("true");
  });

  it("shows the server's message and retries on failure", async () => {
    const { server } = await openPanel({ [usagePath()]: new Error("厂商接口限流") });
    expect((await screen.findByText("厂商接口限流")).parentElement!.className).toBe("notice error usage-error");
    fireEvent.click(screen.getByRole("button", { name: "重试" }));
    await waitFor(() => expect(server.calls).toHaveLength(2));
  });

  it.each<[string, unknown]>([
    ["a console address that runs script", "javascript:alert(document.cookie)"],
    ["a data address", "data:text/html,<script>alert(1)</script>"],
    ["a console that is no text", { href: "https://x" }],
  ])("offers no console link for %s", async (_name, address) => {
    await openPanel({ [usagePath()]: { ...cdn, console: address } });
    await screen.findByRole("region", { name: "今日用量" });
    expect(screen.queryByRole("link", { name: "管理控制台" })).toBeNull();
  });

  it.each<[string, Record<string, unknown>]>([
    ["values as strings", { series: { traffic: { points: series([1, 2]), value: "6" } } }],
    ["series not a map", { series: [1] }],
    [
      "points unsorted and repeated",
      {
        series: {
          traffic: {
            points: [
              { t: DAY0 + 7200, v: 5 },
              { t: DAY0, v: 1 },
              { t: DAY0, v: 2 },
              { t: DAY0 + 3600, v: "x" },
            ],
            value: null,
          },
        },
      },
    ],
    ["metrics of every kind", { metrics: [null, { metric: 3 }, { metric: "traffic", unit: 5 }, { metric: "traffic" }] }],
    ["no window, step or fetch time", { start: "x", end: undefined, step: 0, fetchedAt: 5, area: 3, ranges: "today" }],
    ["no points at all", { series: { traffic: { points: [] } } }],
  ])("renders %s without broken figures", async (_name, patch) => {
    const { container } = await openPanel({ [usagePath()]: { ...cdn, ...patch } });
    await waitFor(() => expect(container.querySelector(".cdn-usage")).not.toBeNull());
    expect(brokenTexts(container)).toEqual([]);
  });

  it("shows 该时段暂无完整数据 for a metric without points", async () => {
    await openPanel({ [usagePath()]: { ...cdn, series: {} } });
    expect(await screen.findByText("该时段暂无完整数据")).toBeTruthy();
    expect(screen.getByRole("group", { name: "选择用量曲线" }).textContent).toBe("出站流量—请求数—bandwidth—");
  });
});

describe("resource detail editor", () => {
  const names = ["api.qps", "api.latency_ms", "web.up"];

  async function openEditor(detail: unknown, patchAnswer: unknown = { ok: true }) {
    const server = fakeServer({
      [usagePath()]: cdn,
      [usagePath("7d")]: { ...cdn, range: "7d" },
      "/api/metrics?project=p1": names,
      "/api/resources/res_cdn": patchAnswer,
    });
    renderWithQueries(<ResourceUsagePanel projectId="p1" resource={{ ...resource, detail: detail as never, projectIds: ["p1", "p2"] }} vendor="多吉云" />);
    fireEvent.click(await screen.findByRole("button", { name: "配置详情" }));
    await waitFor(() => expect(server.calls).toContain("GET /api/metrics?project=p1"));
    return server;
  }

  it("keeps 保存详情 disabled while a row has no metric, and allows 16 rows at most", async () => {
    await openEditor(undefined);
    expect(screen.getByText(/此配置适用于该资源关联的全部项目。/)).toBeTruthy();
    const add = screen.getByRole("button", { name: "添加指标" });
    fireEvent.click(add);
    await screen.findByRole("option", { name: "api.qps" });
    expect((screen.getByRole("button", { name: "保存详情" }) as HTMLButtonElement).disabled).toBe(true);
    fireEvent.change(screen.getByRole("combobox", { name: "选择指标" }), { target: { value: "api.qps" } });
    expect((screen.getByRole("button", { name: "保存详情" }) as HTMLButtonElement).disabled).toBe(false);
    for (let i = 0; i < 20; i++) fireEvent.click(add);
    expect(screen.getAllByRole("combobox", { name: "选择指标" })).toHaveLength(16);
    expect((add as HTMLButtonElement).disabled).toBe(true);
  });

  it("disables a name another row uses", async () => {
    await openEditor({ metrics: [{ metric: "api.qps", label: "QPS", unit: "次", agg: "max" }] });
    fireEvent.click(screen.getByRole("button", { name: "添加指标" }));
    const second = screen.getAllByRole("combobox", { name: "选择指标" })[1];
    await within(second).findByRole("option", { name: "web.up" });
    expect((within(second).getByRole("option", { name: "api.qps" }) as HTMLOptionElement).disabled).toBe(true);
    expect((within(second).getByRole("option", { name: "web.up" }) as HTMLOptionElement).disabled).toBe(false);
  });

  it.each<[string, unknown, string, unknown]>([
    ["no rows sends an empty detail", { metrics: [{ metric: "api.qps", label: "", unit: "", agg: "last" }] }, "", {}],
    ["no rows keeps a typed title", undefined, "接口趋势", { title: "接口趋势" }],
  ])("saving with %s", async (_name, detail, title, sent) => {
    const server = await openEditor(detail);
    fireEvent.click(within(screen.getByRole("group", { name: "用量时间范围" })).getByRole("button", { name: "7 天" }));
    for (const remove of screen.queryAllByRole("button", { name: "移除指标" })) fireEvent.click(remove);
    fireEvent.change(screen.getByRole("textbox", { name: "详情标题" }), { target: { value: title } });
    fireEvent.click(screen.getByRole("button", { name: "保存详情" }));
    await waitFor(() => expect(screen.queryByRole("button", { name: "保存详情" })).toBeNull());
    expect(server.calls).toContain("PATCH /api/resources/res_cdn");
    expect(server.bodies).toEqual([{ detail: sent }]);
    expect(screen.getByRole("button", { name: "配置详情" })).toBeTruthy();
    // the panel forgets the period it was asked for and lets the server choose again
    await waitFor(() => expect(server.calls.at(-1)).toBe("GET " + usagePath()));
    expect(server.calls.filter((c) => c === "GET " + usagePath("7d"))).toHaveLength(1);
  });

  it("sends the rows and keeps the editor open with a toast on failure", async () => {
    const toast = vi.spyOn(notify, "toast");
    const server = await openEditor({ title: "接口", metrics: [{ metric: "api.qps", label: "QPS", unit: "次", agg: "max" }] }, new Error("资源不存在"));
    fireEvent.change(screen.getByRole("combobox", { name: "汇总方式" }), { target: { value: "avg" } });
    fireEvent.click(screen.getByRole("button", { name: "保存详情" }));
    await waitFor(() => expect(toast).toHaveBeenCalledWith("资源不存在", "error"));
    toast.mockRestore();
    expect(server.bodies).toEqual([{ detail: { title: "接口", metrics: [{ metric: "api.qps", label: "QPS", unit: "次", agg: "avg" }] } }]);
    expect((screen.getByRole("textbox", { name: "详情标题" }) as HTMLInputElement).value).toBe("接口");
  });

  it.each([
    ["no metrics", { metrics: [], series: {}, range: "today" }],
    ["metrics that are no list", { metrics: "traffic", range: "today", ranges: ["today", "7d"] }],
    ["an empty object", {}],
  ])("says that an answer with %s has nothing to draw, beside the button that configures it", async (_, answer) => {
    const { container } = await openPanel({ [usagePath()]: answer });
    await screen.findByText("该时段暂无完整数据");
    expect(container.querySelector(".skeleton")).toBeNull();
    expect(container.querySelector(".resource-usage")!.textContent).toMatch(/该时段暂无完整数据配置详情$/);
  });

  it("shows a failed metric list as an alert", async () => {
    fakeServer({ [usagePath()]: cdn, "/api/metrics?project=p1": new Error("指标读取失败") });
    renderWithQueries(<ResourceUsagePanel projectId="p1" resource={resource} vendor="" />);
    fireEvent.click(await screen.findByRole("button", { name: "配置详情" }));
    expect((await screen.findByRole("alert")).textContent).toBe("指标读取失败");
  });
});
