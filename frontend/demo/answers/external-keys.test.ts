import { describe, expect, it } from "vitest";
import { readKeysAnswer } from "../../agent/external/keys";
import { NOW, testBackend } from "../test-backend";

type Listing = {
  keys: { id: string; name: string; scope: string; credentials: string[]; createdAt: string; expiresAt: number }[];
  credentials: { id: string; name: string; kind: string; target: string }[];
};

describe("external-agent keys in the demo", () => {
  it("starts empty with one report credential per project, and creates, reveals and revokes keys", async () => {
    const backend = testBackend();
    const start = (await backend.get("/api/external-agent/keys")) as Listing;
    expect(start.keys).toEqual([]);
    expect(start.credentials.length).toBe(backend.state.projects.length);
    const first = start.credentials[0];
    expect(first).toEqual({
      id: "ingest-" + backend.state.projects[0].id,
      name: backend.state.projects[0].name + " · 项目上报",
      kind: "ingest",
      target: backend.state.projects[0].id,
    });

    const made = (await backend.send("POST", "/api/external-agent/keys", {
      name: "  Codex  ",
      scope: "ops",
      credentials: [first.id, "unknown", first.id, 7],
    })) as Listing["keys"][0];
    expect(made).toMatchObject({
      name: "Codex",
      scope: "ops",
      credentials: [first.id],
      createdAt: new Date(NOW * 1000).toISOString(),
      expiresAt: NOW + 30 * 86_400,
    });
    const second = (await backend.send("POST", "/api/external-agent/keys", { name: "巡检", scope: "root" })) as Listing["keys"][0];
    expect(second.scope).toBe("panel");

    const listed = (await backend.get("/api/external-agent/keys")) as Listing;
    expect(listed.keys.map((k) => k.id)).toEqual([made.id, second.id]); // creation order
    expect(readKeysAnswer(listed).keys.map((k) => k.expiresMs)).toEqual([(NOW + 30 * 86_400) * 1000, (NOW + 30 * 86_400) * 1000]);

    const path = "/api/external-agent/keys/" + encodeURIComponent(made.id);
    const { token } = (await backend.send("POST", path + "/reveal", {})) as { token: string };
    expect(token).toBe("tvsk_demo_" + made.id);
    expect(JSON.stringify(await backend.get("/api/external-agent/keys"))).not.toContain(token);

    expect(await backend.send("DELETE", path)).toEqual({ ok: true });
    expect(((await backend.get("/api/external-agent/keys")) as Listing).keys.map((k) => k.id)).toEqual([second.id]);
    await expect(backend.send("POST", path + "/reveal", {})).rejects.toThrow("密钥不存在");
    await expect(backend.send("DELETE", path)).rejects.toThrow("密钥不存在");
  });

  it("refuses a blank name and keeps no key for it", async () => {
    const backend = testBackend();
    await expect(backend.send("POST", "/api/external-agent/keys", { name: "   ", scope: "panel" })).rejects.toThrow("请填写 Agent 名称");
    expect(((await backend.get("/api/external-agent/keys")) as Listing).keys).toEqual([]);
  });

  it.each([
    ["panel", false],
    ["ops", true],
    ["", true],
  ])("documents and schema for scope %s", async (scope, ops) => {
    const backend = testBackend();
    const query = scope ? "?scope=" + scope : "";
    const skill = (await backend.get("/api/v1/external-agent/SKILL.md" + query)) as string;
    const docs = (await backend.get("/api/v1/external-agent/docs.md" + query)) as string;
    const schema = (await backend.get("/api/external-agent/schema" + query)) as { tools: { name: string }[] };
    expect(skill.includes("tv_server_exec")).toBe(ops);
    expect(docs.includes("tv_server_exec")).toBe(ops);
    expect(schema.tools.some((t) => t.name === "tv_server_exec")).toBe(ops);
    expect(schema.tools.some((t) => t.name === "tv_get_widget")).toBe(true);
    expect(await backend.get("/api/protocol.md")).toMatch(/^# Tervala 运维协议/);
  });
});
