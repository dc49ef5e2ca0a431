import { describe, expect, it } from "vitest";
import type { ProjectDetail } from "../../core/types/project";
import { NOW, testBackend } from "../test-backend";

const detail = async (backend: ReturnType<typeof testBackend>, project = "prj_skills") => (await backend.get(`/api/projects/${project}`)) as ProjectDetail;

describe("collectors", () => {
  it("change their period and switch, run with their last outcome, and go on delete", async () => {
    const backend = testBackend();
    await backend.send("PATCH", "/api/collectors/col_sk_web", { interval: 900 });
    await backend.send("PATCH", "/api/collectors/col_sk_web", { enabled: false, interval: "x" });
    let web = (await detail(backend)).collectors.find((c) => c.id === "col_sk_web")!;
    expect([web.interval, web.enabled]).toEqual([900, false]);

    backend.advance(30);
    expect(await backend.send("POST", "/api/collectors/col_sk_web/run", {})).toEqual({ status: web.lastStatus, message: web.lastMessage });
    web = (await detail(backend)).collectors.find((c) => c.id === "col_sk_web")!;
    expect(Date.parse(web.lastRun) / 1000).toBe(NOW + 30);

    await backend.send("DELETE", "/api/collectors/col_sk_web");
    const after = await detail(backend);
    expect(after.collectors.map((c) => c.id)).not.toContain("col_sk_web");
    expect(after.summary.collectors.map((c) => c.id)).not.toContain("col_sk_web");
    await expect(backend.send("POST", "/api/collectors/col_sk_web/run", {})).rejects.toThrow("采集器不存在");
  });
});

describe("actions", () => {
  it("refuse a guarded action while tasks of its group are unfinished, run the others", async () => {
    const backend = testBackend();
    await expect(backend.send("POST", "/api/actions/act_restart_worker/run", {})).rejects.toThrow("还有 2 个任务未结束，已拒绝执行");
    const answer = (await backend.send("POST", "/api/actions/act_api_logs/run", {})) as { output: string };
    expect(answer.output).toBe("[演示] 未在 hk-web-1 上执行：docker logs --tail 200 skill-api");
    const logs = (await detail(backend)).actions.find((a) => a.id === "act_api_logs")!;
    expect(logs).toMatchObject({ lastResult: answer.output, lastRun: new Date(NOW * 1000).toISOString() });
    await expect(backend.send("POST", "/api/actions/none/run", {})).rejects.toThrow("动作不存在");
  });
});
