import { cleanup, render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeAll, describe, expect, it, vi } from "vitest";
import type { HealthCollector } from "../../core/types/collector";
import { ContainerReadings } from "./ContainerReadings";
import { HostInfo } from "./HostInfo";
import { PanelBoundary } from "./PanelBoundary";
import { ServerUsage } from "./ServerUsage";
import { brokenTexts, fakeLayoutWidth, fakeServer, renderWithQueries } from "./test-server";

beforeAll(() => fakeLayoutWidth(600));
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

const host: HealthCollector = {
  id: "col_host",
  projectId: "p1",
  metricPrefix: "srv.hk1.",
  interval: 300,
  lastRun: new Date(Date.now() - 120_000).toISOString(),
  lastValues: { cpu_pct: 12, mem_pct: 40.44, mem_used_mb: 3210, mem_total_mb: 7940, disk_pct: 40.2, disk_used_gb: 112.6, disk_total_gb: 280 },
  lastData: {
    disks: [
      { device: "/dev/vda1", mount: "/", totalGb: 80, usedGb: 51.2, pct: 64, roles: ["runtime"] },
      { device: "/dev/vdb", mount: "/data", totalGb: 200, usedGb: 61.4, pct: 30.7, roles: ["volume"] },
    ],
  },
};

/** Readings a careless or hostile server might send. */
const malformed: [string, Record<string, unknown>][] = [
  ["values as strings", { lastValues: { cpu_pct: "12", mem_pct: "40", mem_used_mb: "3210", mem_total_mb: 7940, disk_pct: "x" } }],
  [
    "percentages out of range",
    { lastValues: { cpu_pct: 180, mem_pct: -5, disk_pct: 1e6, mem_used_mb: 3210 }, lastData: { disks: [{ mount: "/", pct: 250 }] } },
  ],
  ["disks not a list", { lastValues: { mem_pct: 40, disk_pct: 30 }, lastData: { disks: "vda" } }],
  ["disk entries of every kind", { lastValues: { mem_pct: 40 }, lastData: { disks: [null, 1, { mount: 7, pct: "9", usedGb: null, roles: "volume" }] } }],
  ["no readings at all", { lastValues: null, lastData: null }],
  ["readings not a record", { lastValues: [1, 2], lastData: "none", interval: 0, lastRun: 5 }],
  ["only a free figure", { lastValues: { mem_pct: 40, disk_free_gb: 20 }, interval: undefined }],
];

describe("container readings", () => {
  it("shows 2.0 GB for 2048 MB alone, without a track", () => {
    const { container } = render(<ContainerReadings values={{ mem_mb: 2048 }} />);
    const memory = container.querySelector('[data-metric="内存"]')!;
    expect(memory.textContent).toBe("内存2.0 GB");
    expect(memory.querySelector(".usage-track")).toBeNull();
    expect(container.querySelector('[data-metric="CPU"]')!.textContent).toBe("CPU—");
  });

  it("reads 12% and 12.3% and fills the tracks", () => {
    render(<ContainerReadings values={{ cpu_pct: 12.0, mem_pct: 12.34 }} />);
    expect(screen.getByRole("meter", { name: "CPU使用率" }).getAttribute("aria-valuetext")).toBe("12%");
    expect(screen.getByRole("meter", { name: "内存使用率" }).getAttribute("aria-valuetext")).toBe("12.3%");
  });

  it.each<[string, unknown]>([
    ["nothing", {}],
    ["no record", "oops"],
    ["strings only", { cpu_pct: "3", mem_pct: "4", mem_mb: "5" }],
  ])("says 未采集 for %s", (_name, values) => {
    render(<ContainerReadings values={values} />);
    expect(screen.getByText("未采集")).toBeTruthy();
  });

  it("clamps the fill of readings out of range and keeps a sliver visible", () => {
    const { container } = render(<ContainerReadings values={{ cpu_pct: 140, mem_pct: 0.1 }} />);
    const [cpu, mem] = [...container.querySelectorAll<HTMLElement>(".usage-fill")];
    expect(cpu.style.width).toBe("100%");
    expect(screen.getByRole("meter", { name: "CPU使用率" }).getAttribute("aria-valuenow")).toBe("100");
    expect(screen.getByRole("meter", { name: "CPU使用率" }).getAttribute("aria-valuetext")).toBe("140%");
    expect(mem.style.minWidth).toBe("2px");
  });
});

describe("host info", () => {
  it.each<[string, Record<string, unknown> | null, string]>([
    ["the name", { name: "hk-web-1", host: "203.0.113.24" }, "hk-web-1"],
    ["the host without a name", { name: "  ", host: "203.0.113.24" }, "203.0.113.24"],
    ["服务器 without either", { name: 3 }, "服务器"],
    ["服务器 without a record", null, "服务器"],
  ])("names %s", (_name, server, text) => {
    const { container } = render(<HostInfo server={server as never} collector={host} />);
    expect(container.querySelector(".host-info-name")!.getAttribute("title")).toBe(text);
  });

  it("draws CPU, memory and one bar per disk", () => {
    const { container } = render(<HostInfo server={{ name: "hk-web-1" }} collector={host} />);
    expect([...container.querySelectorAll(".tiny-meter")].map((m) => m.getAttribute("data-metric"))).toEqual(["CPU", "内存", "存储"]);
    expect(screen.getByRole("meter", { name: "/data 使用率" }).parentElement!.className).toBe("disk-bars");
    expect(screen.getByRole("meter", { name: "/ 使用率" }).getAttribute("title")).toBe("/dev/vda1 · / · 64%");
  });

  it("shows the total storage track without disks, and 未采集 without memory", () => {
    render(<HostInfo server={{}} collector={{ lastValues: { mem_pct: 30, disk_pct: 55 } }} />);
    expect(screen.getByRole("meter", { name: "总存储使用率" })).toBeTruthy();
    cleanup();
    render(<HostInfo server={{}} collector={{ lastValues: { cpu_pct: 30 } }} />);
    expect(screen.getByText("未采集")).toBeTruthy();
  });

  it.each(malformed)("renders %s without broken figures", (_name, patch) => {
    const { container } = render(<HostInfo server={{ name: "x" }} collector={{ ...host, ...patch } as never} />);
    expect(brokenTexts(container)).toEqual([]);
  });
});

describe("server usage", () => {
  it("shows memory and storage with their sizes, compact disk blocks and no CPU history in compact mode", () => {
    const { container } = render(<ServerUsage collector={host} projectNames={{ p1: "技能市场" }} compact />);
    const rows = [...container.querySelectorAll(".usage-row-head")].map((r) => r.textContent);
    expect(rows).toEqual(["内存 40.4%3.1 / 7.8 GB", "总存储 40.2%112.6 / 280.0 GB"]);
    const blocks = [...container.querySelectorAll(".compact-disk")];
    expect(blocks.map((b) => b.querySelector(".compact-disk-head")!.textContent)).toEqual(["/51.2 / 80.0 GB64%", "/data61.4 / 200.0 GB30.7%"]);
    expect(within(blocks[0] as HTMLElement).getByText("/dev/vda1 · 系统盘 · Docker 存储")).toBeTruthy();
    expect(within(blocks[1] as HTMLElement).getByText("技能市场 · 数据卷")).toBeTruthy();
    expect(container.querySelector(".cpu-history")).toBeNull();
  });

  it("says 暂无内存采样 without a memory reading", () => {
    render(<ServerUsage collector={{ lastValues: {} }} compact />);
    expect(screen.getByText("暂无内存采样")).toBeTruthy();
  });

  it("draws the CPU history with its interval outside compact mode", async () => {
    const server = fakeServer({
      "/api/metrics?project=p1&metric=srv.hk1.cpu_pct&range=24h&points=288": [
        { t: 1_773_100_800, v: 10 },
        { t: 1_773_101_100, v: 14 },
      ],
    });
    const { container } = renderWithQueries(<ServerUsage collector={host} />);
    await waitFor(() => expect(container.querySelector(".cpu-history path.time-chart-line")).not.toBeNull());
    expect(server.calls).toEqual(["GET /api/metrics?project=p1&metric=srv.hk1.cpu_pct&range=24h&points=288"]);
    expect(container.querySelector(".cpu-history-head")!.textContent).toContain("CPU 历史 12%");
    expect(container.querySelector(".cpu-history-foot")!.textContent).toBe("当前读数 2 分钟前 · 历史每 5 分钟记录一次");
    expect(container.querySelector(".disk-bars")).not.toBeNull();
  });

  it.each<[string, unknown, string]>([
    ["no points yet", [], "等待首次 CPU 采样"],
    ["an answer that is no list", { points: 3 }, "等待首次 CPU 采样"],
    ["a failure", new Error("boom"), "历史数据加载失败"],
  ])("CPU history with %s", async (_name, answer, text) => {
    fakeServer({ "/api/metrics?project=p1&metric=srv.hk1.cpu_pct&range=24h&points=288": answer });
    renderWithQueries(<ServerUsage collector={host} />);
    expect(await screen.findByText(text)).toBeTruthy();
  });

  it.each(malformed)("renders %s without broken figures", async (_name, patch) => {
    fakeServer({
      "/api/metrics?project=p1&metric=srv.hk1.cpu_pct&range=24h&points=288": [
        { t: 3, v: 1 },
        { t: 1, v: "2" },
        { t: 2, v: 5 },
        { t: 2, v: 6 },
      ],
    });
    for (const compact of [false, true]) {
      const { container, unmount } = renderWithQueries(<ServerUsage collector={{ ...host, ...patch } as never} compact={compact} />);
      if (!compact) await waitFor(() => expect(container.querySelector(".cpu-history svg")).not.toBeNull());
      expect(brokenTexts(container)).toEqual([]);
      unmount();
    }
  });
});

describe("panel boundary", () => {
  it("keeps a render error inside its panel", () => {
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    const error = vi.spyOn(console, "error").mockImplementation(() => {});
    function Broken(): never {
      throw new Error("bad answer");
    }
    render(
      <div>
        <PanelBoundary>
          <Broken />
        </PanelBoundary>
        <p>其余页面</p>
      </div>,
    );
    expect(screen.getByText("此面板显示出错").className).toBe("notice error");
    expect(screen.getByText("其余页面")).toBeTruthy();
    warn.mockRestore();
    error.mockRestore();
  });
});
