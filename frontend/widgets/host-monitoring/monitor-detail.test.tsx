import { cleanup, fireEvent, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeAll, describe, expect, it, vi } from "vitest";
import { MonitorDetail } from "./MonitorDetail";
import { MonitorDetailDialog } from "./MonitorDetailDialog";
import { brokenTexts, fakeLayoutWidth, fakeServer, renderWithQueries } from "./test-server";

beforeAll(() => fakeLayoutWidth(700));
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

const T = 1_773_100_800;
const points = (values: number[]) => values.map((v, i) => ({ t: T + i * 300, v }));
const logs = (n: number) =>
  Array.from({ length: n }, (_, i) => ({ at: new Date((T - i * 300) * 1000).toISOString(), status: "ok", durationMs: 380 + i, message: `第 ${i + 1} 次` }));

const hostAnswer = {
  id: "col_host",
  type: "server",
  status: "ok",
  host: "hk-web-1",
  project: "技能市场",
  projectId: "p1",
  container: "",
  lastRun: new Date().toISOString(),
  interval: 300,
  lastValues: { cpu_pct: 23.5, mem_pct: 40, mem_used_mb: 3176, mem_total_mb: 7940, disk_pct: 40, net_rx_kbps: 120, net_tx_kbps: 310 },
  lastData: { disks: [{ device: "/dev/vdb", mount: "/data", totalGb: 200, usedGb: 61.4, pct: 30.7, roles: ["volume"] }] },
  series: {
    mem_used_mb: points([3100, 3150, 3176]),
    cpu_pct: points([20, 25, 23.5]),
    disk_pct: points([40, 40, 40]),
    net_rx_kbps: points([100, 140, 120]),
    net_tx_kbps: points([300, 280, 310]),
  },
  logs: logs(30),
};

const containerAnswer = {
  id: "col_redis",
  type: "docker",
  status: "warn",
  host: "hk-web-1",
  project: "技能市场",
  projectId: "p1",
  container: "redis",
  lastRun: new Date().toISOString(),
  lastValues: { cpu_pct: 3.1, mem_pct: 12.8, mem_mb: 410, uptime_h: 221, pids: 6, restarts: 0 },
  lastData: { matchedContainer: "redis-7" },
  series: { mem_mb: points([400, 410]), cpu_pct: points([3, 3.1]) },
  logs: [],
};

const path = (id: string, range = "24h") => `/api/collectors/${id}/history?range=${range}`;
const switchButtons = (name: string) => screen.getByRole("group", { name }).querySelectorAll("button");

describe("monitor detail of a host", () => {
  it("shows the meta line, compact usage with the project's volume, four series choices and the memory chart", async () => {
    fakeServer({ [path("col_host")]: hostAnswer });
    const { container } = renderWithQueries(<MonitorDetail id="col_host" />);
    await screen.findByRole("group", { name: "历史曲线" });
    expect(container.querySelector(".monitor-meta")!.textContent).toBe("正常hk-web-1 · 技能市场刚刚采样");
    expect(screen.getByText("技能市场 · 数据卷")).toBeTruthy();
    expect([...switchButtons("历史曲线")].map((b) => b.textContent)).toEqual(["内存", "CPU", "总存储", "网络"]);
    expect(container.querySelector(".monitor-current")!.textContent).toBe("当前内存 3,176 MB");
    expect(container.querySelectorAll(".monitor-history path.time-chart-line")).toHaveLength(1);
  });

  it("draws 入站 and 出站 for the network", async () => {
    fakeServer({ [path("col_host")]: hostAnswer });
    const { container } = renderWithQueries(<MonitorDetail id="col_host" />);
    fireEvent.click(await screen.findByRole("button", { name: "网络" }));
    expect(container.querySelector(".monitor-current")!.textContent).toBe("当前入站 120 kbps当前出站 310 kbps");
    expect([...container.querySelectorAll(".time-chart-legend li")].map((l) => l.textContent)).toEqual(["入站", "出站"]);
  });

  it("shows 12 log rows, 12 more per press, and 12 again after a range change", async () => {
    const server = fakeServer({ [path("col_host")]: hostAnswer, [path("col_host", "7d")]: hostAnswer });
    const { container } = renderWithQueries(<MonitorDetail id="col_host" />);
    const rows = () => container.querySelectorAll(".collection-log li").length;
    await screen.findByText("最近 30 条");
    expect(rows()).toBe(12);
    fireEvent.click(screen.getByRole("button", { name: "加载更早的记录" }));
    expect(rows()).toBe(24);
    fireEvent.click(screen.getByRole("button", { name: "加载更早的记录" }));
    expect(rows()).toBe(30);
    expect(screen.queryByRole("button", { name: "加载更早的记录" })).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: "7d" }));
    expect(rows()).toBe(12);
    await waitFor(() => expect(server.calls).toContain("GET " + path("col_host", "7d")));
    expect(container.querySelector(".collection-log li")!.textContent).toMatch(/^\d+\/\d+ \d\d:\d\d:\d\d正常380 ms第 1 次$/);
  });
});

describe("monitor detail of a container", () => {
  it("offers three choices, falls back from storage, and lists the container's facts", async () => {
    fakeServer({ [path("col_redis")]: containerAnswer });
    const { container } = renderWithQueries(<MonitorDetail id="col_redis" />);
    await screen.findByRole("group", { name: "历史曲线" });
    expect([...switchButtons("历史曲线")].map((b) => b.textContent)).toEqual(["内存", "CPU", "累计流量"]);
    expect(container.querySelector(".monitor-meta")!.textContent).toContain("本次匹配 redis-7");
    expect(container.querySelector(".container-facts")!.textContent).toBe("内存 410 MB运行 221 小时进程 6重启 0 次");
    expect(screen.getByText("所选时间内暂无采集记录")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "累计流量" }));
    expect(container.querySelector(".monitor-current")!.textContent).toBe("当前入站 暂无读数当前出站 暂无读数");
  });
});

describe("monitor detail failures", () => {
  it.each<[string, unknown]>([
    ["a failed read", new Error("采集器不存在")],
    ["an answer that is no record", "oops"],
    ["a list", []],
  ])("offers a retry after %s", async (_name, answer) => {
    const server = fakeServer({ [path("col_x")]: answer });
    renderWithQueries(<MonitorDetail id="col_x" />);
    fireEvent.click(await screen.findByRole("button", { name: "监控历史读取失败，重试" }));
    await waitFor(() => expect(server.calls).toHaveLength(2));
  });

  it.each<[string, Record<string, unknown>]>([
    ["values as strings", { lastValues: { cpu_pct: "12", mem_used_mb: "3000", mem_total_mb: "x" } }],
    ["series and logs of the wrong kind", { series: [1, 2], logs: { at: 1 } }],
    [
      "points unsorted and repeated",
      {
        series: {
          mem_used_mb: [
            { t: T + 600, v: 3 },
            { t: T, v: 1 },
            { t: T, v: 2 },
            { t: "x", v: 1 },
          ],
        },
      },
    ],
    ["log entries with missing fields", { logs: [{}, null, { at: "never", durationMs: "5", status: 3 }] }],
    ["disks not a list and no type", { type: undefined, lastData: { disks: 5, matchedContainer: 9 } }],
    ["interval 0 and no run", { interval: 0, lastRun: undefined, status: undefined }],
  ])("renders %s without broken figures", async (_name, patch) => {
    fakeServer({ [path("col_host")]: { ...hostAnswer, ...patch } });
    const { container } = renderWithQueries(<MonitorDetail id="col_host" />);
    await screen.findByRole("group", { name: "历史曲线" });
    for (const choice of ["CPU", "网络", "内存"]) {
      const button = screen.queryByRole("button", { name: choice }) ?? screen.getByRole("button", { name: "累计流量" });
      fireEvent.click(button);
      expect(brokenTexts(container)).toEqual([]);
    }
  });
});

describe("monitor detail dialog", () => {
  it("is titled with the given name", async () => {
    fakeServer({ [path("col_redis")]: containerAnswer });
    renderWithQueries(<MonitorDetailDialog id="col_redis" name="redis 容器" onClose={() => {}} />);
    expect(screen.getByRole("dialog", { name: "redis 容器" })).toBeTruthy();
    expect(await screen.findByText("本次匹配")).toBeTruthy();
  });
});
