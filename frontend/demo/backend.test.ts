import { afterEach, describe, expect, it, vi } from "vitest";
import type { Alert } from "../core/types/alert";
import type { Overview } from "../core/types/overview";
import { createDemoBackend } from "./backend";
import { randomLatency } from "./latency";
import { METRIC_TABLE } from "./metric-table";
import { NOW, testBackend, utc8Hour } from "./test-backend";

afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe("latency", () => {
  it.each([
    [0, 120],
    [0.5, 200],
    [0.999999, 279.99984],
  ])("a draw of %s waits %s ms", (draw, ms) => {
    vi.spyOn(Math, "random").mockReturnValue(draw);
    expect(randomLatency()).toBeCloseTo(ms, 3);
  });

  it("answers only after its latency has passed", async () => {
    vi.useFakeTimers();
    const backend = createDemoBackend({ clock: () => NOW * 1000, latency: () => 150, hourOf: utc8Hour });
    let answer: unknown;
    void backend.request("GET", "/api/ping").then((a) => (answer = a));
    await vi.advanceTimersByTimeAsync(149);
    expect(answer).toBeUndefined();
    await vi.advanceTimersByTimeAsync(1);
    expect(answer).toEqual({ app: "tervala", version: "demo", name: "demo" });
  });
});

describe("sample curves", () => {
  it("are the same for two loads within one five-minute step", () => {
    const step = Math.floor(NOW / 300) * 300;
    const first = testBackend(step + 5);
    const second = testBackend(step + 290);
    expect(second.state.metrics.all()).toEqual(first.state.metrics.all());
    expect(first.state.metrics.all()).toHaveLength(METRIC_TABLE.length);
  });

  it("move on with the next step", () => {
    const step = Math.floor(NOW / 300) * 300;
    const [a, b] = [testBackend(step), testBackend(step + 300)];
    const series = (x: typeof a) => x.state.metrics.points("prj_skills", "web.latency_ms");
    expect(series(b).at(-1)!.t).toBe(series(a).at(-1)!.t + 300);
  });
});

describe("answers by path", () => {
  it.each([
    ["/api/alerts?status=open", ["alt_skill_build", "alt_gw_disk"]],
    ["/api/alerts?status=resolved", ["alt_docs_down"]],
    ["/api/alerts?status=firing&count=1", ["alt_skill_build", "alt_gw_disk"]],
    ["/api/alerts?status=acked", []],
    ["/api/alerts?status=", ["alt_skill_build", "alt_gw_disk", "alt_docs_down"]],
    ["/api/alerts", ["alt_skill_build", "alt_gw_disk", "alt_docs_down"]],
  ])("%s", async (path, ids) => {
    const alerts = (await testBackend().get(path)) as Alert[];
    expect(alerts.map((a) => a.id)).toEqual(ids);
  });

  it.each([
    ["GET", "/api/nothing/here", []],
    ["POST", "/api/nothing/here", { ok: true, demo: true }],
    ["DELETE", "/api/projects/prj_skills", { ok: true, demo: true }],
    ["POST", "/api/alerts/alt_gw_disk/ack", { ok: true, demo: true }],
  ])("any other path: %s %s", async (method, path, expected) => {
    expect(await testBackend().send(method, path, {})).toEqual(expected);
  });

  it.each([
    ["GET", "/api/servers/srv_nope", "服务器不存在"],
    ["POST", "/api/servers/srv_nope/live", "服务器不存在"],
    ["GET", "/api/projects/prj_nope", "项目不存在"],
    ["POST", "/api/projects/prj_nope/live", "项目不存在"],
    ["PATCH", "/api/resources/res_nope", "资源不存在"],
    ["GET", "/api/collectors/col_nope/history?range=24h", "采集器不存在"],
  ])("unknown records: %s %s fails with %s", async (method, path, message) => {
    const failure = await testBackend()
      .send(method, path, {})
      .then(
        () => null,
        (e: unknown) => e,
      );
    expect(failure).toBeInstanceOf(Error);
    expect(failure).toMatchObject({ message });
    expect(failure).not.toHaveProperty("status");
  });

  it("answers copies, so a view cannot change the sample data", async () => {
    const backend = testBackend();
    const first = (await backend.get("/api/overview")) as Overview;
    first.alerts.length = 0;
    first.projects[0].project.name = "changed";
    const second = (await backend.get("/api/overview")) as Overview;
    expect(second.alerts).toHaveLength(2);
    expect(second.projects[0].project.name).toBe("技能市场");
  });

  it("numbers new records from one counter for the page's life", async () => {
    const backend = testBackend();
    const project = (await backend.send("POST", "/api/projects", { name: "新项目", description: "" })) as { id: string };
    const channel = (await backend.send("POST", "/api/channels", { type: "bark", name: "b" })) as { id: string };
    expect([project.id, channel.id]).toEqual(["prj_itm_demo_1", "chn_itm_demo_2"]);
  });

  it.each([
    ["identities stored by an earlier load", '[{"id":"itm_demo_4","path":"/status#demo_itm_demo_17"},{"id":"x"}]', "itm_demo_18"],
    ["a corrupt text with an identity in it", '{"id":"itm_demo_9"', "itm_demo_10"],
    ["nothing stored", null, "itm_demo_1"],
    ["only lower identities", "itm_demo_0", "itm_demo_1"],
  ])("continues the counter past %s", (_, stored, next) => {
    const { state } = testBackend();
    state.continueAfter(stored);
    expect(state.nextId()).toBe(next);
  });
});

describe("subscriptions", () => {
  it("deliver to the listeners of exactly that path until unsubscribed", () => {
    const backend = testBackend();
    const heard: string[] = [];
    const stop = backend.subscribe("/api/agent/sessions/a/stream", (e) => heard.push(`a:${e.type}`));
    backend.subscribe("/api/agent/sessions/b/stream", (e) => heard.push(`b:${e.type}`));
    backend.publish("/api/agent/sessions/a/stream", { type: "status", data: { busy: true } });
    stop();
    backend.publish("/api/agent/sessions/a/stream", { type: "status", data: { busy: false } });
    backend.publish("/api/agent/sessions/b/stream", { type: "item", data: {} });
    expect(heard).toEqual(["a:status", "b:item"]);
  });

  it("never publish on the server's event stream", async () => {
    vi.useFakeTimers();
    const backend = createDemoBackend({ clock: () => NOW * 1000, latency: () => 0, hourOf: utc8Hour });
    const listener = vi.fn();
    backend.subscribe("/api/stream", listener);
    const answer = backend.request("POST", "/api/projects/prj_skills/live", {});
    await vi.advanceTimersByTimeAsync(60_000);
    await answer;
    expect(listener).not.toHaveBeenCalled();
  });
});
