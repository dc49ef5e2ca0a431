import { describe, expect, it } from "vitest";
import { testBackend } from "../test-backend";

describe("the demo's server upgrade", () => {
  it("is idle with a newer version until started, then downloads, restarts and is done", async () => {
    const backend = testBackend();
    expect(await backend.get("/api/update?check=1")).toEqual({
      current: "demo",
      latest: "demo.2",
      available: true,
      phase: "idle",
      target: "demo.2",
      message: "",
    });
    expect(await backend.send("POST", "/api/update", { version: "demo.2" })).toMatchObject({
      phase: "downloading",
      message: "正在下载安装包…",
      available: false,
    });
    // after 1, 2 and 4 s
    const seen: unknown[] = [];
    for (const step of [1, 1, 2]) {
      backend.advance(step);
      seen.push(await backend.get("/api/update"));
    }
    expect(seen).toMatchObject([
      { phase: "downloading", current: "demo" },
      { phase: "restarting", message: "正在重启服务…", current: "demo" },
      { phase: "done", message: "演示升级已完成", current: "demo.2", target: "demo.2" },
    ]);
  });
});
