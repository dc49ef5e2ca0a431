import { describe, expect, it } from "vitest";
import type { DeliveryDesk, RepositoryLink } from "../../core/types/repository";
import { NOW, testBackend } from "../test-backend";

const DESK = "/api/projects/prj_skills/delivery";
const desk = async (backend: ReturnType<typeof testBackend>, path = DESK) => (await backend.get(path)) as DeliveryDesk;
const repo = { name: "worker", resourceId: "", url: "", branch: "", serverId: "", directory: "", watch: false };

describe("the demo's delivery desk", () => {
  it("starts with the sample links, releases and a ticket filed from the first alert against the release before it", async () => {
    const backend = testBackend();
    const start = await desk(backend);
    expect(start.repos.map((r) => r.name)).toEqual(["skill-api", "skill-web"]);
    expect(start.releases.map((r) => r.status)).toEqual(["observed", "success", "success", "success"]);
    expect(start.tickets).toHaveLength(1);
    const [ticket] = start.tickets;
    // the alert is 31 000 s old: skill-api's release 19 h ago is the last before it
    expect(ticket).toMatchObject({ alertId: "alt_skill_build", repoId: "repo_skill_api", deploymentId: "rel_2", status: "open", severity: "critical" });
    expect(ticket.at).toBe(new Date((NOW - 31000) * 1000).toISOString());
    const order = [
      "工单：" + ticket.id,
      "skill-api",
      "e27d9c4b1a0f8e6d5c3b2a1f0e9d8c7b6a5f4e3d v1.8.2",
      "## 现场证据",
      "## 初步判断（需要验证）",
      "## 修复与验证建议",
      "不要提交或推送",
    ];
    const at = order.map((part) => ticket.prompt.indexOf(part));
    expect(at.every((i) => i >= 0)).toBe(true);
    expect([...at].sort((a, b) => a - b)).toEqual(at);
    expect(await desk(backend, "/api/projects/prj_docs/delivery")).toEqual({ repos: [], releases: [], tickets: [] });
  });

  it.each([
    ["neither address nor directory", { ...repo, url: "  " }, "请填写仓库地址或目录"],
    ["a directory without a server", { ...repo, directory: "/srv/worker" }, "请选择服务器"],
  ])("refuses a link with %s", async (_, body, message) => {
    const backend = testBackend();
    await expect(backend.send("POST", DESK, { op: "bind", repo: body })).rejects.toThrow(message);
    expect((await desk(backend)).repos).toHaveLength(2);
  });

  it("links, edits and unlinks; the repository's tickets stay", async () => {
    const backend = testBackend();
    const made = (await backend.send("POST", DESK, { op: "bind", repo: { ...repo, directory: "/srv/worker", serverId: "srv_hk1", watch: true } })) as {
      id: string;
    };
    expect(made).toMatchObject({ name: "worker", directory: "/srv/worker", watch: true });
    await backend.send("POST", DESK, { op: "bind", id: made.id, repo: { ...repo, id: made.id, name: "构建 worker", url: "git@h:o/w.git" } });
    let now = await desk(backend);
    expect(now.repos.find((r) => r.id === made.id)).toMatchObject({ name: "构建 worker", url: "git@h:o/w.git", directory: "", watch: false });
    const links = (await backend.get("/api/repository-links")) as RepositoryLink[];
    expect(links.find((l) => l.id === made.id)).toMatchObject({ projectId: "prj_skills", sha: "" });

    expect(await backend.send("POST", DESK, { op: "unbind", id: "repo_skill_api" })).toEqual({ ok: true });
    now = await desk(backend);
    expect(now.repos.map((r) => r.id)).toEqual(["repo_skill_web", made.id]);
    expect(now.tickets[0].repoId).toBe("repo_skill_api");
  });

  it("moves a ticket on, and refuses to close it without a verification result", async () => {
    const backend = testBackend();
    const [ticket] = (await desk(backend)).tickets;
    await expect(backend.send("POST", DESK, { op: "update", id: ticket.id, ticket: { status: "resolved", resolution: " \n" } })).rejects.toThrow(
      "请填写验证结果",
    );
    expect((await desk(backend)).tickets[0].status).toBe("open");
    const saved = await backend.send("POST", DESK, { op: "update", id: ticket.id, ticket: { status: "resolved", resolution: "v1.8.3 已上线，回归通过" } });
    expect(saved).toMatchObject({ id: ticket.id, status: "resolved", resolution: "v1.8.3 已上线，回归通过", prompt: ticket.prompt });
    await expect(backend.send("POST", DESK, { op: "update", id: "nope", ticket: { status: "working" } })).rejects.toThrow("工单不存在");
  });

  it("files a ticket for an alert with no release before it, and refuses one without title and evidence", async () => {
    const backend = testBackend();
    const filed = (await backend.send("POST", "/api/projects/prj_gateway/delivery", { op: "issue", ticket: { alertId: "alt_gw_disk" } })) as {
      id: string;
      prompt: string;
    };
    expect(filed).toMatchObject({ title: "sh-gw-1 磁盘使用率超过 85%", severity: "warning", deploymentId: "", status: "open" });
    expect(filed.prompt).toContain("服务：待定位");
    expect(filed.prompt).toContain("故障前最近一次成功部署：未知");
    expect(filed.prompt).toContain("待排查");
    await expect(backend.send("POST", "/api/projects/prj_gateway/delivery", { op: "issue", ticket: { title: "只有标题" } })).rejects.toThrow(
      "请填写标题和证据，或选择告警",
    );
    await expect(backend.get("/api/projects/nope/delivery")).rejects.toThrow("项目不存在");
  });

  it("records a release from the panel in time order; a ticket links the newest successful one at or before its alert", async () => {
    const backend = testBackend();
    const at = (secondsAgo: number) => new Date((NOW - secondsAgo) * 1000).toISOString();
    const deploy = (release: Record<string, unknown>) => backend.send("POST", DESK, { op: "deploy", release: { repoId: "repo_skill_api", ...release } });
    const before = (await deploy({ sha: "aaa111", version: "v1.8.3", at: at(32_000) })) as { id: string };
    await deploy({ sha: "bbb222", version: "v1.8.4", at: at(31_500), status: "failed" });
    await deploy({ sha: "ccc333", version: "v1.8.5", at: at(31_000) });
    const now = (await deploy({ sha: "ddd444", version: "v1.9.0" })) as { at: string };
    expect(now.at).toBe(at(0));
    const { releases } = await desk(backend);
    expect(releases[0]).toMatchObject({ sha: "ddd444", name: "skill-api", source: "panel", status: "success" });
    expect(releases.map((r) => Date.parse(r.at))).toEqual([...releases.map((r) => Date.parse(r.at))].sort((a, b) => b - a));
    // the alert was raised 31 000 s ago: the release at that very second counts, the failed one never
    const filed = (await backend.send("POST", DESK, { op: "issue", ticket: { alertId: "alt_skill_build", repoId: "repo_skill_api" } })) as {
      deploymentId: string;
      prompt: string;
    };
    expect(filed.deploymentId).toBe(releases.find((r) => r.sha === "ccc333")?.id);
    expect(filed.prompt).toContain("ccc333 v1.8.5");
    expect(before.id).not.toBe(filed.deploymentId);
  });

  it.each([
    ["every file", { files: "*" }, "src/queue/build_worker.py"],
    ["a part of the source path", { files: "build_worker" }, "src/queue/build_worker.py"],
    ["no match", { files: "README" }, "未找到匹配的源码文件"],
    ["a file's line", { file: "src/queue/build_worker.py" }, "42\tMAX_CONCURRENCY"],
    ["a file's diff from a base", { file: "src/queue/build_worker.py", base: "e27d9c4" }, "+MAX_CONCURRENCY"],
    ["a status against a base", { base: "e27d9c4b1a" }, "e27d9c4..9f3c2a1"],
    ["the log and the status", {}, "9f3c2a1 构建队列并发从 2 调到 4"],
  ])("inspects a repository: %s", async (_, request, expected) => {
    const answer = (await testBackend().send("POST", DESK, { op: "inspect", id: "repo_skill_api", ...request })) as {
      head: string;
      revision: string;
      text: string;
    };
    expect(answer.head).toBe("9f3c2a17d4e8b6051c2d7e9a8b4f6c3d2e1a0b9c");
    expect(answer.revision).toBe(answer.head);
    expect(answer.text).toContain(expected);
  });

  it("inspects a repository named by a ticket, at a revision, or a sample one without a head", async () => {
    const backend = testBackend();
    const byTicket = (await backend.send("POST", DESK, { op: "inspect", ticket: { repoId: "repo_skill_api" }, revision: "abc1234" })) as Record<string, string>;
    expect(byTicket).toMatchObject({ head: "9f3c2a17d4e8b6051c2d7e9a8b4f6c3d2e1a0b9c", revision: "abc1234" });
    expect(byTicket.text.split("\n").at(-1)).toBe("位于 abc1234，工作区干净");
    const web = (await backend.send("POST", DESK, { op: "inspect", id: "repo_skill_web" })) as Record<string, string>;
    expect(web.head).toMatch(/^[0-9a-f]{40}$/);
  });
});
