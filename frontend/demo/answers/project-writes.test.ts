import { describe, expect, it } from "vitest";
import type { ProjectDetail } from "../../core/types/project";
import { NOW, testBackend } from "../test-backend";

const detail = async (backend: ReturnType<typeof testBackend>, project: string) => (await backend.get(`/api/projects/${project}`)) as ProjectDetail;

describe("project edits", () => {
  it("keep a new memory and leave what the body does not name", async () => {
    const backend = testBackend();
    const before = (await detail(backend, "prj_skills")).summary.project;
    await backend.send("PATCH", "/api/projects/prj_skills", { memory: "# 新手册", name: 3 });
    const after = (await detail(backend, "prj_skills")).summary.project;
    expect(after).toMatchObject({ memory: "# 新手册", name: before.name, description: before.description, updatedAt: new Date(NOW * 1000).toISOString() });
    await expect(backend.send("PATCH", "/api/projects/nope", { memory: "" })).rejects.toThrow("项目不存在");
  });

  it("remove a shared resource from every project that lists it", async () => {
    const backend = testBackend();
    expect((await detail(backend, "prj_skills")).summary.resources.find((r) => r.id === "res_sk_host")?.projectIds).toEqual(["prj_skills", "prj_gateway"]);
    await backend.send("DELETE", "/api/resources/res_sk_host");
    for (const project of ["prj_skills", "prj_gateway"]) {
      expect((await detail(backend, project)).summary.resources.map((r) => r.id)).not.toContain("res_sk_host");
    }
    await expect(backend.send("DELETE", "/api/resources/res_sk_host")).rejects.toThrow("资源不存在");
  });
});
