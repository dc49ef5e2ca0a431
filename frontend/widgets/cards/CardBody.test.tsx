import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { cleanup, render, screen } from "@testing-library/react";
import type { ReactNode } from "react";
import { afterEach, describe, expect, it } from "vitest";
import { CardBody, type CardWidget } from "./CardBody";

afterEach(cleanup);

function draw(widget: Omit<Partial<CardWidget>, "type"> & { type: string }, compact = false) {
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  const wrap = ({ children }: { children: ReactNode }) => <QueryClientProvider client={client}>{children}</QueryClientProvider>;
  return render(<CardBody widget={{ id: "w1", title: "卡片", ...widget } as CardWidget} compact={compact} />, { wrapper: wrap }).container;
}

const spark = [
  { t: 1, v: 1 },
  { t: 2, v: 3 },
];

describe("CardBody", () => {
  it("runs display code in the sandbox instead of the built-in body, whatever the type", async () => {
    const root = draw({ type: "stat", title: "延迟", config: { unit: "ms", view: { code: " function Widget(){} ", height: 150 } }, data: { value: 42 } });
    expect(root.querySelector(".stat-body")).toBeNull();
    const frame = await screen.findByTitle<HTMLIFrameElement>("自定义组件");
    expect(frame.getAttribute("sandbox")).toBe("allow-scripts");
    expect(frame.style.height).toBe("150px");
    const payload = JSON.parse(/<script type="application\/json" id="payload">(.*?)<\/script>/s.exec(frame.srcdoc)![1]);
    expect(payload).toMatchObject({ code: "function Widget(){}", data: { value: 42 }, title: "延迟", unit: "ms", height: 150 });
  });

  it("runs a custom widget's own code with the configured height", async () => {
    draw({ type: "custom", config: { code: "function Widget(){ return null; }", height: 190 }, data: { metrics: {} } });
    const frame = await screen.findByTitle<HTMLIFrameElement>("自定义组件");
    expect(frame.style.height).toBe("190px");
    expect(frame.srcdoc).toContain("function Widget(){ return null; }");
  });

  it("names an unknown widget type", () => {
    expect(draw({ type: "weather" }).textContent).toBe("未知组件类型 weather");
  });

  it("draws a stat: value with decimals in its threshold colour, unit, badge, hint and sparkline", () => {
    const root = draw({
      type: "stat",
      config: { unit: "%", decimals: 2, warnBelow: 85, critBelow: 75, hint: "CDN 边缘" },
      data: { value: 80, previous: 100, spark, at: 0 },
    });
    const value = root.querySelector<HTMLElement>(".stat-value")!;
    expect(value.textContent).toBe("80.00%");
    expect(value.style.color).toBe("var(--warn)");
    expect(root.querySelector(".delta")!.className).toBe("delta dn");
    expect(root.querySelector(".delta")!.getAttribute("title")).toBe("与上一周期相比");
    expect(root.textContent).toContain("CDN 边缘");
    expect(root.querySelector(".sparkline svg")!.getAttribute("height")).toBe("38");
    expect(
      draw({ type: "stat", data: { value: 1, spark } }, true)
        .querySelector(".sparkline svg")!
        .getAttribute("height"),
    ).toBe("28");
  });

  it("draws a gauge from the widget's data and limits", () => {
    draw({ type: "gauge", config: { unit: "%", warn: 80, crit: 90, label: "磁盘使用率" }, data: { value: 95 } });
    expect(screen.getByRole("img", { name: "95%" })).toBeTruthy();
    expect(screen.getByText("磁盘使用率")).toBeTruthy();
  });

  it("draws a progress card: 8 of 20 successful, a failure pill, the bar, the hours, the completion", () => {
    const root = draw({
      type: "progress",
      data: {
        counts: { success: 8, failed: 2, running: 1, queued: 0, cancelled: 0, total: 11 },
        expected: 20,
        hourly: Array.from({ length: 24 }, () => ({ success: 1 })),
      },
    });
    expect(root.querySelector(".progress-head")!.textContent).toBe("8/ 20 成功2 失败");
    expect(screen.getByRole("img", { name: "完成 10/20" }).querySelectorAll("i")).toHaveLength(3);
    expect(root.querySelectorAll(".hour-col")).toHaveLength(24);
    expect(root.querySelector(".progress-foot")!.textContent).toBe("完成率 40%1 运行中");
    // compact bodies leave the hours out
    expect(draw({ type: "progress", data: { counts: { success: 1, total: 1 } } }, true).querySelector(".hour-bars")).toBeNull();
  });

  it("draws a progress card against a maximum when a metric is configured", () => {
    const root = draw({ type: "progress", config: { metric: "quota.used" }, data: { value: 30, max: 120 } });
    expect(root.querySelector(".progress-head")!.textContent).toBe("30/ 120");
    expect(root.querySelector<HTMLElement>(".progress-bar i")!.style.width).toBe("25%");
  });

  it("draws a table whose cells holding objects show as text", () => {
    const root = draw({ type: "table", data: { rows: [{ name: "a", meta: { deep: [1, 2] }, n: 1500 }] } });
    expect([...root.querySelectorAll("td")].map((td) => td.textContent)).toEqual(["a", '{"deep":[1,2]}', "1,500"]);
    expect(root.querySelector("td.num")!.textContent).toBe("1,500");
    expect(screen.getByRole("region", { name: "卡片" }).tabIndex).toBe(0);
  });

  it.each<[string, string, unknown, string]>([
    ["status", "status", { items: [] }, "还没有采集器"],
    ["tasks", "tasks", {}, "还没有任务上报"],
    ["alerts", "alerts", { alerts: "x" }, "没有告警"],
    ["table", "table", { rows: {} }, "暂无数据"],
    ["ranking", "ranking", null, "暂无有效数据，请检查指标和采样时间"],
  ])("an empty %s card says so", (_, type, data, text) => {
    expect(draw({ type, data }).textContent).toBe(text);
  });

  it("draws list rows: a running task shows the unknown icon and its progress", () => {
    draw({ type: "tasks", data: { tasks: [{ id: "t", status: "running", name: "导出", progress: 30, message: "第 3 批" }] } });
    expect(screen.getByRole("img", { name: "未知" })).toBeTruthy();
    expect(screen.getByText("30% · 第 3 批")).toBeTruthy();
    expect(screen.getByText("运行中").className).toBe("pill accent");
  });

  it("shows the Markdown text as it came until the renderer has loaded", async () => {
    const root = draw({ type: "markdown", config: { text: "**粗体**\n第二行" } });
    expect(root.querySelector(".md-plain")!.textContent).toBe("**粗体**\n第二行");
    expect(await screen.findByText("粗体", { selector: "strong" })).toBeTruthy();
  });

  it.each(["stat", "gauge", "chart", "status", "progress", "tasks", "table", "alerts", "ranking", "markdown", "custom"])(
    "a %s card with missing, null or wrongly typed data never shows undefined or NaN",
    (type) => {
      for (const [config, data] of [
        [undefined, undefined],
        [null, null],
        [
          { unit: 5, decimals: "2", max: "x", warn: "y", columns: "z", text: 7, kind: {} },
          { value: "9", series: 1, items: 2, tasks: 3, rows: 4, alerts: 5, counts: "6", hourly: 7 },
        ],
      ]) {
        const root = draw({ type, config, data });
        expect(root.textContent).not.toMatch(/undefined|NaN|null|\[object/);
        expect(root.innerHTML).not.toMatch(/NaN|undefined/);
        cleanup();
      }
    },
  );
});
