import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import type { ReactNode } from "react";
import { MemoryRouter } from "react-router-dom";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { saveConnection, setActive } from "../../core/connections/connection-store";
import type { CardWidget } from "../../widgets/cards";
import { UsageBoard } from "./UsageBoard";

// 2026-03-07 00:00 in UTC+8.
// hsl(295, 60%, 56%), the colour of the eleventh group, as the DOM reports it.
const HUE_10 = "rgb(199, 75, 210)";
const DAY0 = Date.UTC(2026, 2, 6, 16) / 1000;

function usageWidget(values: Record<string, (number | null)[]>, config: Record<string, unknown> = {}, step = 3600): CardWidget {
  const n = Math.max(...Object.values(values).map((v) => v.length));
  return {
    id: "o1",
    type: "chart",
    title: "项目访问趋势",
    config: { unit: "次", ...config },
    data: {
      series: [],
      from: DAY0,
      to: DAY0 + (n - 1) * step + step / 2,
      breakdown: {
        from: DAY0,
        to: DAY0 + (n - 1) * step + step / 2,
        step,
        updatedAt: DAY0,
        sources: Object.entries(values).map(([project, v]) => ({ project, metric: "visits", label: project, values: v })),
      },
    },
  } as unknown as CardWidget;
}

let answers: Map<string, unknown>;
let requested: string[];

beforeEach(() => {
  localStorage.clear();
  setActive(saveConnection("港", "http://127.0.0.1:7241", "tvk").id);
  answers = new Map();
  requested = [];
  vi.stubGlobal(
    "fetch",
    vi.fn(async (url: string) => {
      const path = url.replace("http://127.0.0.1:7241", "");
      requested.push(path);
      return answers.has(path) ? new Response(JSON.stringify(answers.get(path))) : new Response('{"error":"没有"}', { status: 404 });
    }),
  );
});
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

function draw(widget: CardWidget, names = new Map<string, string>()) {
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  const wrap = ({ children }: { children: ReactNode }) => (
    <QueryClientProvider client={client}>
      <MemoryRouter>{children}</MemoryRouter>
    </QueryClientProvider>
  );
  return render(<UsageBoard widget={widget} names={names} />, { wrapper: wrap }).container;
}

const bars = () => within(screen.getByRole("group", { name: /柱形按项目堆叠/ })).getAllByRole("button");
const rankingNames = (root: HTMLElement) => [...root.querySelectorAll(".usage-rank-main .name")].map((n) => n.textContent);

describe("UsageBoard ranges", () => {
  it("shows its own range without a request and reads another range from the overview board", async () => {
    const root = draw(usageWidget({ a: [1, 2], b: [3, 4] }));
    expect(screen.getByRole("button", { name: "24h" }).getAttribute("aria-pressed")).toBe("true");
    expect(bars()).toHaveLength(2);
    expect(requested).toEqual([]);

    const week = usageWidget({ a: [5, 6, 7] }, {}, 86400);
    (week.data as { breakdown: { from: number } }).breakdown.from = DAY0 - 2 * 86400;
    answers.set("/api/boards/overview?range=7d", [{ id: "other" }, week]);
    fireEvent.click(screen.getByRole("button", { name: "7 天" }));
    await screen.findByRole("button", { name: "03/05，5 次" });
    expect(requested).toEqual(["/api/boards/overview?range=7d"]);
    expect(root.querySelector(".usage-x")!.textContent).toBe("03/0503/0603/07");
  });

  it("fails a range whose answer lacks the widget, and retries on request", async () => {
    answers.set("/api/boards/overview?range=1h", [{ id: "other" }]);
    draw(usageWidget({ a: [1] }));
    fireEvent.click(screen.getByRole("button", { name: "1h" }));
    await screen.findByText(/用量加载失败/);
    answers.set("/api/boards/overview?range=1h", [usageWidget({ a: [9] }, {}, 300)]);
    fireEvent.click(screen.getByRole("button", { name: "重试" }));
    await screen.findByRole("button", { name: /，9 次$/ });
    expect(requested).toEqual(["/api/boards/overview?range=1h", "/api/boards/overview?range=1h"]);
  });

  it("adds a non-standard own range in its place", () => {
    draw(usageWidget({ a: [1] }, { range: "12h" }));
    expect(
      within(screen.getByRole("group", { name: "用量时间范围" }))
        .getAllByRole("button")
        .map((b) => b.textContent),
    ).toEqual(["1h", "6h", "12h", "24h", "7 天", "30 天"]);
  });
});

describe("UsageBoard bars and ranking", () => {
  it("re-sorts the ranking by a selected bar, restores it on a second click and on Escape", () => {
    const root = draw(usageWidget({ a: [10, 0, 1], b: [1, 9, 1], c: [0, 0, 0] }));
    expect(rankingNames(root)).toEqual(["a", "b", "c"]);
    fireEvent.click(bars()[1]);
    expect(rankingNames(root)).toEqual(["b", "a", "c"]);
    expect(screen.getByRole("button", { name: "取消时段筛选" }).textContent).toContain("03/07 01:00 – 02:00");
    fireEvent.click(bars()[1]);
    expect(rankingNames(root)).toEqual(["a", "b", "c"]);
    fireEvent.click(bars()[1]);
    fireEvent.keyDown(bars()[1], { key: "Escape" });
    expect(rankingNames(root)).toEqual(["a", "b", "c"]);
    expect(screen.queryByRole("button", { name: "取消时段筛选" })).toBeNull();
  });

  it("marks the last bar of a window ending mid-bucket as still counting", () => {
    draw(usageWidget({ a: [1, 2] }));
    expect(bars()[1].getAttribute("aria-label")).toBe("03/07 01:00 – 01:30 · 统计中，2 次");
  });

  it("shows eleven byte-unit projects: the top three, stable colours, the tooltip's others and the full list", () => {
    const values = Object.fromEntries(Array.from({ length: 11 }, (_, i) => ["p" + i, [(11 - i) * 1000, i === 10 ? 5 : 0]]));
    const root = draw(usageWidget(values, { unit: "MB" }));
    expect(rankingNames(root)).toEqual(["p0", "p1", "p2"]);
    expect(root.querySelector<HTMLElement>(".usage-rank-main .value")!.textContent).toBe("11 GB");
    fireEvent.click(screen.getByRole("button", { name: "查看全部 11 个项目" }));
    const dots = [...root.querySelectorAll<HTMLElement>(".usage-rank-main .dot")].map((d) => d.style.background);
    expect(dots[0]).toBe("var(--stack-1)");
    expect(dots[10]).toBe(HUE_10);
    // Bar 1 only holds p10: selected, p10 ranks first and keeps its colour.
    fireEvent.click(bars()[1]);
    expect(rankingNames(root)[0]).toBe("p10");
    expect(root.querySelector<HTMLElement>(".usage-rank-main .dot")!.style.background).toBe(HUE_10);
    fireEvent.click(bars()[1]);
    // Keyboard focus on bar 0 shows the tooltip: three largest and the rest summed.
    act(() => bars()[0].focus());
    const tip = root.querySelector(".usage-tip")!;
    expect([...tip.querySelectorAll(".usage-tip-row .name")].map((n) => n.textContent)).toEqual(["p0", "p1", "p2", "其他 8 个项目"]);
    expect(tip.textContent).toContain("66 GB");
    expect(tip.textContent).toContain("36 GB");
    expect(screen.getByRole("button", { name: "收起" })).toBeTruthy();
  });
});

describe("UsageBoard with malformed data", () => {
  it.each([
    ["step 0", { breakdown: { from: DAY0, to: DAY0 + 60, step: 0, sources: [{ project: "a", values: [1] }] } }, "该时段暂无用量记录"],
    ["no breakdown", { series: "none" }, "该时段暂无用量记录"],
    [
      "values of the wrong length and NaN",
      { breakdown: { from: DAY0, to: DAY0 + 7000, step: 3600, sources: [{ project: "a", label: "A", values: [Number.NaN, 2, 3, 4, 5] }] } },
      "A",
    ],
    [
      "series times in milliseconds",
      {
        series: [{ project: "a", counter: "daily", points: [{ t: DAY0 * 1000, v: 5 }] }],
        breakdown: { from: DAY0, to: DAY0 + 7000, step: 3600, sources: [{ project: "a", label: "A", values: [1, 2] }] },
      },
      "A",
    ],
  ])("%s", (_, data, text) => {
    const root = draw({ id: "o1", type: "chart", title: "用量", config: { usageLayout: "projectOverlay" }, data } as unknown as CardWidget);
    expect(root.textContent).toContain(text);
    expect(root.textContent).not.toMatch(/undefined|NaN/);
  });
});

describe("UsageBoard project usage view", () => {
  it("focuses a project from the legend, fading the others, and Escape shows all again", () => {
    const widget = usageWidget({ a: [5, 1], b: [1, 5] }, { usageLayout: "projectOverlay" });
    (widget.data as { series: unknown[] }).series = [
      { project: "a", label: "a", counter: "daily", points: [{ t: DAY0 + 60, v: 3 }] },
      { project: "b", label: "b", counter: "daily", points: [{ t: DAY0 + 120, v: 4 }] },
    ];
    const root = draw(widget, new Map([["a", "官网"]]));
    const legend = screen.getByRole("group", { name: "选择项目联动查看趋势和排行，再次选择恢复全部" });
    fireEvent.click(within(legend).getByRole("button", { name: /官网/ }));
    expect(within(legend).getByRole("button", { name: /官网/ }).getAttribute("title")).toBe("显示全部项目");
    expect(root.querySelectorAll(".usage-ranking li.faded")).toHaveLength(1);
    fireEvent.keyDown(legend, { key: "Escape" });
    expect(root.querySelectorAll(".usage-ranking li.faded")).toHaveLength(0);
  });
});

describe("UsageBoard hover", () => {
  it("moves the line dots and the tooltip with the hovered bar, and back to the last points", () => {
    const widget = usageWidget({ a: [5, 1], b: [1, 5] }, { usageLayout: "projectOverlay" });
    (widget.data as { series: unknown[] }).series = [
      {
        project: "a",
        label: "a",
        counter: "total",
        points: [
          { t: DAY0 + 60, v: 3 },
          { t: DAY0 + 3660, v: 4 },
        ],
      },
      { project: "b", label: "b", counter: "total", points: [{ t: DAY0 + 120, v: 4 }] },
    ];
    const root = draw(widget);
    const dots = () => [...root.querySelectorAll(".usage-dots polyline")].map((p) => p.getAttribute("points"));
    const tipNames = () => [...root.querySelectorAll(".usage-tip .name")].map((n) => n.textContent);
    const last = dots();
    expect(last.every((p) => p && /^[\d.]+,[\d.]+ [\d.]+,[\d.]+$/.test(p))).toBe(true);
    fireEvent.pointerOver(bars()[1]);
    // b has no point in bar 1
    expect(dots()).toEqual([expect.stringMatching(/,/), ""]);
    expect(tipNames()).toEqual(["b", "a"]);
    fireEvent.pointerOver(bars()[0]);
    expect(dots().every((p) => p !== "")).toBe(true);
    expect(dots()[0]).not.toBe(last[0]);
    expect(tipNames()).toEqual(["a", "b"]);
    fireEvent.pointerLeave(root.querySelector(".usage-bar-buttons")!);
    expect(dots()).toEqual(last);
    expect(root.querySelector(".usage-tip")).toBeNull();
  });
});

describe("UsageBoard drawings", () => {
  it("gives each board's gradients ids of its own", () => {
    const widget = usageWidget({ a: [1, 2] });
    (widget.data as { series: unknown[] }).series = [
      {
        project: "a",
        label: "a",
        counter: "total",
        points: [
          { t: DAY0 + 60, v: 3 },
          { t: DAY0 + 4000, v: 5 },
        ],
      },
    ];
    const first = draw(widget);
    const second = draw(widget);
    const ids = [first, second].map((root) => [...root.querySelectorAll("linearGradient")].map((g) => g.id));
    expect(ids[0]).toHaveLength(1);
    expect(ids[1]).toHaveLength(1);
    expect(ids[0][0]).not.toBe(ids[1][0]);
    // each area refers to its own board's gradient
    expect(second.querySelector("path[fill^='url(']")!.getAttribute("fill")).toBe(`url(#${ids[1][0]})`);
  });
});

describe("UsageBoard keyboard", () => {
  it("keeps one bar in the tab order and moves between bars with the arrow keys", () => {
    draw(usageWidget({ a: [1, 2, 3] }));
    expect(bars().map((b) => b.tabIndex)).toEqual([-1, -1, 0]);
    act(() => bars()[2].focus());
    fireEvent.keyDown(bars()[2], { key: "ArrowLeft" });
    expect(document.activeElement).toBe(bars()[1]);
    fireEvent.keyDown(bars()[1], { key: "Home" });
    expect(document.activeElement).toBe(bars()[0]);
    expect(bars().map((b) => b.tabIndex)).toEqual([0, -1, -1]);
    fireEvent.keyDown(bars()[0], { key: "ArrowLeft" });
    expect(document.activeElement).toBe(bars()[0]);
  });
});

describe("UsageBoard projects layout", () => {
  it("draws per-project lines in the time chart with the curve label, caption and ranking", () => {
    const widget = usageWidget({ a: [5, 1], b: [1, 1] }, { usageLayout: "projects" });
    Object.assign(widget.data as object, {
      usageCurve: "cumulative",
      series: [
        {
          project: "a",
          label: "a",
          counter: "daily",
          points: [
            { t: DAY0 + 60, v: 3 },
            { t: DAY0 + 3000, v: 6 },
          ],
        },
        { project: "b", label: "b", counter: "daily", points: [{ t: DAY0 + 120, v: 4 }] },
      ],
    });
    const root = draw(widget);
    expect(screen.getByText("累计曲线")).toBeTruthy();
    expect(root.querySelector(".usage-caption")!.textContent).toMatch(/^时段内新增用量 · .+更新$/);
    expect(root.querySelector(".usage-stack")).toBeNull();
    expect(rankingNames(root)).toEqual(["a", "b"]);
    const legend = screen.getByRole("group", { name: "选择项目联动查看趋势和排行，再次选择恢复全部" });
    expect(
      within(legend)
        .getAllByRole("button")
        .map((b) => b.getAttribute("title")),
    ).toEqual(["选择 a", "选择 b"]);
  });
});

describe("UsageBoard with display code", () => {
  it("runs the widget's code in the sandbox instead of the bars, in a box of the view's height", () => {
    const widget = usageWidget({ a: [1, 2] }, { view: { code: "export default () => null", height: 260 } });
    const root = draw(widget);
    expect(root.querySelector(".usage-stack")).toBeNull();
    const box = root.querySelector<HTMLElement>(".usage-code")!;
    expect(box.style.height).toBe("260px");
    expect(box.querySelector(".widget-sandbox")).toBeTruthy();
  });
});
