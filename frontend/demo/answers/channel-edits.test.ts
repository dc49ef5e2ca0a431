import { describe, expect, it } from "vitest";
import type { Channel } from "../../core/types/channel";
import { testBackend } from "../test-backend";

describe("an edit of a ready-made demo channel", () => {
  it("keeps the fields it leaves out, takes new ones and drops blank ones", async () => {
    const backend = testBackend();
    const { id } = (await backend.send("POST", "/api/channels", {
      type: "webhook",
      name: "钩子",
      config: { url: "https://hooks.example/in", authorization: "Bearer x" },
    })) as { id: string };
    await backend.send("PATCH", `/api/channels/${id}`, { type: "webhook", name: "钩子 2", config: { url: "https://hooks.example/v2" } });
    let stored = ((await backend.get("/api/channels")) as Channel[]).find((c) => c.id === id)!;
    expect(stored).toMatchObject({ name: "钩子 2", config: { url: "••••", authorization: "••••" } });
    await backend.send("PATCH", `/api/channels/${id}`, { type: "webhook", config: { authorization: "" } });
    stored = ((await backend.get("/api/channels")) as Channel[]).find((c) => c.id === id)!;
    expect(stored.config).toEqual({ url: "••••" });
  });
});
