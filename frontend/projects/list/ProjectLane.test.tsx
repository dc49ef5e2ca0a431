import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { MemoryRouter } from "react-router-dom";
import { afterEach, describe, expect, it, vi } from "vitest";
import { laneRows } from "./lane-row";
import { ProjectLanes } from "./ProjectLane";

afterEach(cleanup);

function draw(projects: unknown[]) {
  return render(
    <MemoryRouter future={{ v7_startTransition: true, v7_relativeSplatPath: true }}>
      <ProjectLanes rows={laneRows(projects)} />
    </MemoryRouter>,
  ).container;
}

const LONG = "长".repeat(150) + "x".repeat(150);

// Rows as a careless or hostile server might send them.
const HOSTILE = [
  {
    project: { id: "p1", name: "<script>window.hacked=1</script>", description: '<img src=x onerror="alert(1)">', tags: "生产" },
    status: "down",
    openAlerts: "7",
    tasks24h: { failed: -3 },
    resources: [{ id: "r1", kind: "<b>cdn</b>", name: "<i>x</i>", provider: "<u>p</u>" }, { id: 5 }, null],
    collectors: "none",
    pinnedData: [
      { type: "stat", title: "<em>t</em>", config: null, data: { value: "12" } },
      null,
      4,
      { type: "gauge", config: { max: 0 }, data: { value: 95 } },
    ],
    lastActivity: { at: "not a time", text: "<b>t</b>" },
  },
  { project: { id: "p2", name: LONG, description: LONG }, status: 3, resources: [{ id: "a", kind: "cdn", upstream: "a" }] },
  { project: { id: "x/../../servers/local", name: "路径" }, status: "ok", openAlerts: null, tasks24h: "x", lastActivity: null },
];

describe("ProjectLanes with malformed rows", () => {
  it("draws every row as text without throwing, and never shows undefined or NaN", () => {
    const root = draw(HOSTILE);
    expect(root.querySelectorAll(".lane")).toHaveLength(3);
    expect(root.querySelector("script, img, b, i, u, em")).toBeNull();
    expect(root.textContent).toContain("<script>window.hacked=1</script>");
    expect(root.textContent).toContain("<u>p</u>");
    expect(root.textContent).not.toMatch(/undefined|NaN|\[object/);
    expect((window as { hacked?: number }).hacked).toBeUndefined();
  });

  it("counts only real numbers: a text or negative count shows no danger pill", () => {
    const [first, , third] = draw(HOSTILE).querySelectorAll(".lane");
    expect([...first.querySelectorAll(".lane-pills .pill")].map((p) => p.textContent)).toEqual(["异常"]);
    expect([...third.querySelectorAll(".lane-pills .pill")].map((p) => p.textContent)).toEqual(["正常"]);
  });

  it("keeps long names on one cut line and the unknown status as unknown", () => {
    const second = draw(HOSTILE).querySelectorAll(".lane")[1];
    expect(second.className).toBe("lane unknown");
    expect(second.querySelector(".lane-name-text")!.textContent).toBe(LONG);
    expect(second.querySelector(".lane-description")!.textContent).toBe(LONG);
  });

  it("encodes the id in every link, so it stays one path segment", () => {
    const third = draw(HOSTILE).querySelectorAll(".lane")[2];
    const hrefs = [...third.querySelectorAll("a")].map((a) => a.getAttribute("href"));
    expect(hrefs.length).toBeGreaterThanOrEqual(3);
    expect(new Set(hrefs)).toEqual(new Set(["/projects/x%2F..%2F..%2Fservers%2Flocal"]));
  });
});

describe("ProjectLane", () => {
  const project = {
    project: { id: "p1", name: "技能市场", description: "技能包商店" },
    status: "down",
    openAlerts: 2,
    tasks24h: { failed: 1 },
    resources: [
      { id: "a", kind: "cdn", provider: "edgeone", upstream: "b" },
      { id: "b", kind: "backend", provider: "", upstream: "c" },
      { id: "c", kind: "database", provider: "aliyun" },
      { id: "d", kind: "other" },
    ],
    collectors: [{ id: "k", resourceId: "b", status: "ok" }],
    pinnedData: [],
    lastActivity: { at: new Date(Date.now() - 120_000).toISOString(), text: "构建失败" },
  };

  it("shows the chain, both danger pills, the latest line, the no-pins link and the details link", () => {
    const root = draw([project]);
    expect(root.querySelector(".chain")!.textContent).toBe("EdgeOne→后端→阿里云+1");
    expect(root.querySelectorAll(".chain .lamp")).toHaveLength(1);
    expect(root.querySelectorAll(".chain .topo-kind-icon")).toHaveLength(2);
    expect([...root.querySelectorAll(".lane-pills .pill")].map((p) => p.textContent)).toEqual(["2 告警", "1 任务失败"]);
    expect(root.querySelector(".lane-pills .lucide-siren")).not.toBeNull();
    expect(root.querySelector(".lane-latest")!.textContent).toBe("2 分钟前 · 构建失败");
    expect(root.querySelector(".lane-latest")!.getAttribute("title")).toBe("构建失败");
    expect(screen.getByRole("link", { name: /还没有置顶指标/ }).getAttribute("href")).toBe("/projects/p1");
    const details = screen.getByRole("link", { name: "详情 · 进入 技能市场" });
    expect(details.textContent).toBe("详情");
  });

  it("shows 未关联资源 without resources, and one mini metric per pin in the series colours", () => {
    const pins = [
      {
        id: "w1",
        type: "stat",
        title: "QPS",
        config: {},
        data: {
          value: 5,
          spark: [
            { t: 1, v: 1 },
            { t: 2, v: 2 },
          ],
        },
      },
      { id: "w2", type: "gauge", title: "CPU", config: {}, data: { value: 85 } },
      {
        id: "w3",
        type: "stat",
        title: "错误",
        config: {},
        data: {
          value: 1,
          spark: [
            { t: 1, v: 1 },
            { t: 2, v: 0 },
          ],
        },
      },
    ];
    const root = draw([{ ...project, resources: [], pinnedData: pins }]);
    expect(root.querySelector(".chain")!.textContent).toBe("未关联资源");
    const minis = [...root.querySelectorAll<HTMLAnchorElement>("a.mini")];
    expect(minis.map((m) => m.querySelector(".mini-title")!.textContent)).toEqual(["QPS", "CPU", "错误"]);
    expect(minis.every((m) => m.getAttribute("href") === "/projects/p1")).toBe(true);
    const strokes = [...root.querySelectorAll<SVGPathElement>(".sparkline path[fill='none']")].map((p) => p.style.stroke);
    expect(strokes).toEqual(["var(--s1)", "var(--s3)"]);
    expect(minis[1].querySelector<HTMLElement>(".mini-value")!.style.color).toBe("var(--warn)");
  });
});

describe("a pinned metric with a mini view of its own", () => {
  it("links its title and runs the view's code in the widget sandbox at 72 px, instead of the value", async () => {
    const pin = {
      id: "w1",
      type: "stat",
      title: "今日营收",
      config: { unit: "元", view: { miniCode: "function Widget({ ctx }) { return <b>{ctx.widget.value}</b>; }" } },
      data: { value: 42 },
    };
    const root = draw([{ project: { id: "p1", name: "商城" }, pinnedData: [pin] }]);
    const mini = root.querySelector(".mini-code")!;
    expect(mini.querySelector("a.mini-title")!.getAttribute("href")).toBe("/projects/p1");
    expect(mini.querySelector(".mini-value")).toBeNull();
    const frame = await screen.findByTitle("自定义组件");
    expect(frame.getAttribute("sandbox")).toBe("allow-scripts");
    expect(mini.querySelector(".mini-code-box")!.contains(frame)).toBe(true);
    // the data, title and unit travel in the frame's payload, never into the page
    const doc = new DOMParser().parseFromString(frame.getAttribute("srcdoc")!, "text/html");
    expect(JSON.parse(doc.getElementById("payload")!.textContent!)).toMatchObject({ title: "今日营收", unit: "元", height: 72 });
    expect(root.querySelector("b")).toBeNull();
  });
});

describe("ProjectLanes", () => {
  const many = Array.from({ length: 13 }, (_, i) => ({ project: { id: "p" + i, name: "项目" + i } }));
  const delays = (root: HTMLElement) =>
    [...root.querySelectorAll<HTMLElement>(".lane-slot:not([hidden])")].map((s) => s.style.getPropertyValue("--lane-delay"));

  it("delays each lane's entrance by its place among the shown lanes, up to 450 ms", () => {
    const root = draw(many);
    expect(delays(root)).toEqual(["0ms", "45ms", "90ms", "135ms", "180ms", "225ms", "270ms", "315ms", "360ms", "405ms", "450ms", "450ms", "450ms"]);
  });

  const lanesOf = (rows: unknown[], shown?: Set<string>) => (
    <MemoryRouter future={{ v7_startTransition: true, v7_relativeSplatPath: true }}>
      <ProjectLanes rows={laneRows(rows)} shown={shown} />
    </MemoryRouter>
  );
  const flagged = (root: HTMLElement, attribute: string) =>
    [...root.querySelectorAll(".lane-slot")].flatMap((slot, i) => (slot.hasAttribute(attribute) ? [i] : []));
  const lots = Array.from({ length: 25 }, (_, i) => ({ project: { id: "q" + i, name: "项目" + i } }));

  it("under a search draws the first twenty shown lanes at once, hidden ones never; without a search leaves it to the browser", () => {
    const everyOther = new Set(lots.filter((_, i) => i % 2 === 1).map((p) => p.project.id));
    const view = render(lanesOf(lots, everyOther));
    // the odd lanes are shown: all twelve of them are among the first twenty shown
    expect(flagged(view.container, "data-eager")).toEqual(lots.flatMap((_, i) => (i % 2 === 1 ? [i] : [])));
    view.rerender(lanesOf(lots, new Set(lots.map((p) => p.project.id))));
    expect(flagged(view.container, "data-eager")).toEqual([...Array(20).keys()]);
    view.rerender(lanesOf(lots));
    expect(flagged(view.container, "data-eager")).toEqual([]);
  });

  it("plays the entrance once, for lanes that first appear within reach: not again after a move or a search", () => {
    const view = render(lanesOf(lots));
    // lanes from the twenty-first on count as entered from the start
    expect(flagged(view.container, "data-entered")).toEqual([20, 21, 22, 23, 24]);
    const slots = view.container.querySelectorAll(".lane-slot");
    fireEvent.animationEnd(slots[1].querySelector(".lane-identity")!); // not the lane's own entrance
    expect(slots[1].hasAttribute("data-entered")).toBe(false);
    fireEvent.animationEnd(slots[1].querySelector(".lane")!);
    expect(slots[1].hasAttribute("data-entered")).toBe(true);
    // the entered lane keeps its state when it moves to the top and when a search hides and shows it
    const moved = [lots[1], lots[0], ...lots.slice(2)];
    view.rerender(lanesOf(moved, new Set(["q0"])));
    view.rerender(lanesOf(moved));
    expect(view.container.querySelector(".lane-slot")!.hasAttribute("data-entered")).toBe(true);
    expect(flagged(view.container, "data-entered")).toEqual([0, 20, 21, 22, 23, 24]);
  });

  it("keeps the lanes it does not show mounted but hidden, and counts places among the shown ones", () => {
    const root = render(
      <MemoryRouter future={{ v7_startTransition: true, v7_relativeSplatPath: true }}>
        <ProjectLanes rows={laneRows(many.slice(0, 4))} shown={new Set(["p1", "p3"])} />
      </MemoryRouter>,
    ).container;
    expect([...root.querySelectorAll(".lane-slot")].map((s) => s.hasAttribute("hidden"))).toEqual([true, false, true, false]);
    expect(delays(root)).toEqual(["0ms", "45ms"]);
  });
});

describe("the latest line", () => {
  afterEach(() => vi.useRealTimers());

  it("moves on with the clock while the lane itself is not rendered again", () => {
    vi.useFakeTimers({ now: Date.parse("2026-12-22T12:00:00Z") });
    const root = draw([{ project: { id: "p" }, lastActivity: { at: "2026-12-22T11:59:30Z", text: "部署完成" } }]);
    const line = () => root.querySelector(".lane-latest")!.textContent;
    expect(line()).toBe("刚刚 · 部署完成");
    act(() => vi.advanceTimersByTime(60_000));
    expect(line()).toBe("2 分钟前 · 部署完成");
  });
});
