import { cleanup, fireEvent, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { stubServer } from "../../core/api/fetch-stub";
import { queryClient } from "../../core/query";
import { DiscoveryDialog } from "./DiscoveryDialog";
import ServersPage from "./ServersPage";
import { mountAt } from "./test-records";

const ISO = new Date(Date.now() - 120_000).toISOString();
const KEY = "-----BEGIN OPENSSH PRIVATE KEY-----\nsecret-key-body-3f9a\n-----END OPENSSH PRIVATE KEY-----\n";

const LOCAL = { id: "local", name: "本机", host: "127.0.0.1", port: 0, user: "tervala", authType: "local", status: "ok", facts: {}, lastSeen: ISO };
const REMOTE = {
  id: "s/1",
  name: "",
  host: "203.0.113.24",
  port: 2222,
  user: "ops",
  authType: "key",
  status: "warn",
  facts: { os: "Debian 12", cpus: "2", memMb: 3970 },
  lastSeen: ISO,
  lastError: "磁盘 / 使用率 87.7%",
  projectIds: ["p2"],
  collectors: [
    { id: "c-host", name: "主机健康", type: "server", status: "ok", message: "" },
    { id: "c-api", name: "api 容器", type: "docker", status: "down", message: "容器未运行" },
  ],
};
const OVERVIEW = { projects: [{ project: { id: "p1", name: "官网" } }, { project: { id: "p2", name: "技能市场" } }] };

const mount = (node: React.ReactNode) => mountAt(node);

beforeEach(() => {
  queryClient.clear();
  queryClient.setDefaultOptions({ queries: { retry: false, refetchOnWindowFocus: false } });
});
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

const tile = (name: string) => screen.getByRole("article", { name });

describe("server tiles", () => {
  it("shows the local machine without address, credential chip, reset or delete", async () => {
    stubServer({ "GET /api/servers": [LOCAL, REMOTE], "GET /api/overview": OVERVIEW });
    mount(<ServersPage />);
    const local = await screen.findByRole("article", { name: "本机" });
    expect(within(local).getByText("Tervala 所在主机")).toBeTruthy();
    expect(within(local).queryByText("密码")).toBeNull();
    expect(within(local).queryByText("私钥")).toBeNull();
    expect(within(local).queryByRole("button", { name: "重置主机密钥" })).toBeNull();
    expect(within(local).queryByRole("button", { name: "删除服务器" })).toBeNull();
    expect(within(local).getByText(/^最后在线 /).textContent).toBe("最后在线 2 分钟前");

    // an empty name falls back to the host; a CPU count sent as text is left out
    const remote = tile("203.0.113.24");
    expect(within(remote).getByText("ops@203.0.113.24:2222")).toBeTruthy();
    expect(within(remote).getByRole("list", { name: "服务器信息" }).textContent).toBe("Debian 123.9 GB私钥");
    expect(within(remote).getByRole("link", { name: "203.0.113.24" }).getAttribute("href")).toBe("/servers/s%2F1");
    expect(within(remote).getByRole("link", { name: "技能市场" }).getAttribute("href")).toBe("/projects/p2");
    expect(within(remote).getByText("磁盘 / 使用率 87.7%").className).toBe("notice error");
    // the host's own collector is not listed among the linked ones
    expect(within(remote).getByText("关联采集器 · 1 · 有异常")).toBeTruthy();
    expect(document.body.textContent).not.toMatch(/undefined|NaN/);
  });

  it("shows the empty state, and the server's message when the list fails", async () => {
    const server = stubServer({ "GET /api/servers": [], "GET /api/overview": OVERVIEW });
    mount(<ServersPage />);
    expect(await screen.findByRole("heading", { name: "还没有服务器" })).toBeTruthy();
    cleanup();
    queryClient.clear();
    server.answer("GET /api/servers", { status: 500, error: "数据文件损坏" });
    mount(<ServersPage />);
    expect((await screen.findByText("数据文件损坏")).className).toBe("notice error");
  });

  it("asks before deleting, naming the server, and sends nothing on no", async () => {
    const server = stubServer({ "GET /api/servers": [REMOTE], "GET /api/overview": OVERVIEW, "DELETE /api/servers/s%2F1": { ok: true } });
    const confirm = vi.spyOn(window, "confirm").mockReturnValueOnce(false).mockReturnValueOnce(true);
    mount(<ServersPage />);
    const remove = await screen.findByRole("button", { name: "删除服务器" });
    fireEvent.click(remove);
    expect(confirm).toHaveBeenLastCalledWith("删除服务器「203.0.113.24」？相关采集器会失败。");
    expect(server.calls.some((c) => c.method === "DELETE")).toBe(false);
    fireEvent.click(remove);
    await waitFor(() => expect(server.calls.filter((c) => c.method === "DELETE").map((c) => c.path)).toEqual(["/api/servers/s%2F1"]));
    // the lists are read again
    await waitFor(() => expect(server.calls.filter((c) => c.path === "/api/servers").length).toBe(2));
  });

  it("resets the host key with a toast, and shows a failure's message", async () => {
    const server = stubServer({ "GET /api/servers": [REMOTE], "GET /api/overview": OVERVIEW, "PATCH /api/servers/s%2F1": { ok: true } });
    mount(<ServersPage />);
    fireEvent.click(await screen.findByRole("button", { name: "重置主机密钥" }));
    expect(await screen.findByText("已重置主机密钥，下次连接会重新记录")).toBeTruthy();
    expect(server.calls.find((c) => c.method === "PATCH")?.body).toEqual({ resetHostKey: true });
    server.answer("PATCH /api/servers/s%2F1", { status: 502, error: "SSH 不可达" });
    fireEvent.click(screen.getByRole("button", { name: "重置主机密钥" }));
    expect(await screen.findByText("SSH 不可达")).toBeTruthy();
  });
});

describe("monitor dialog", () => {
  it.each([
    ["the server's first project", REMOTE, "p2"],
    ["the overview's first project for a server without projects", LOCAL, "p1"],
  ])("preselects %s and posts it with the period", async (_, record, projectId) => {
    const server = stubServer({
      "GET /api/servers": [record],
      "GET /api/overview": OVERVIEW,
      [`POST /api/servers/${encodeURIComponent(record.id)}/monitor`]: { ok: true },
    });
    mount(<ServersPage />);
    fireEvent.click(await screen.findByRole("button", { name: "监控到项目" }));
    const dialog = await screen.findByRole("dialog");
    await waitFor(() => expect((within(dialog).getByLabelText("归属项目") as HTMLSelectElement).value).toBe(projectId));
    const period = within(dialog).getByLabelText("采集周期") as HTMLSelectElement;
    expect([...period.options].map((o) => o.text)).toEqual(["每 1 分钟", "每 5 分钟", "每 10 分钟", "每 30 分钟", "每 1 小时"]);
    expect(period.value).toBe("300");
    fireEvent.change(period, { target: { value: "3600" } });
    fireEvent.click(within(dialog).getByRole("button", { name: "添加" }));
    expect(await screen.findByText("已添加服务器健康采集")).toBeTruthy();
    expect(server.calls.find((c) => c.method === "POST")?.body).toEqual({ projectId, interval: 3600 });
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
  });
});

describe("add-server dialog", () => {
  it("checks host then credentials, posts once, and keeps the key nowhere afterwards", async () => {
    const server = stubServer({ "GET /api/servers": [], "GET /api/overview": OVERVIEW, "POST /api/servers": { status: 502, error: "认证失败" } });
    mount(<ServersPage />);
    fireEvent.click(await screen.findByRole("button", { name: "添加服务器" }));
    const dialog = await screen.findByRole("dialog", { name: "添加服务器" });
    const host = within(dialog).getByLabelText("IP / 域名");
    await waitFor(() => expect(document.activeElement).toBe(host));
    const key = within(dialog).getByLabelText("私钥（可选）");
    expect([key.getAttribute("autocomplete"), key.getAttribute("spellcheck"), key.getAttribute("autocorrect")]).toEqual(["off", "false", "off"]);
    expect(within(dialog).getByLabelText("密码（或私钥口令）").getAttribute("autocomplete")).toBe("new-password");

    const save = within(dialog).getByRole("button", { name: "测试连接并保存" });
    fireEvent.click(save);
    expect(within(dialog).getByRole("alert").textContent).toBe("请填写 IP / 域名");
    fireEvent.change(host, { target: { value: " 203.0.113.9 " } });
    fireEvent.click(save);
    expect(within(dialog).getByRole("alert").textContent).toBe("请填写密码或私钥");
    expect(server.calls.some((c) => c.method === "POST")).toBe(false);

    fireEvent.change(within(dialog).getByLabelText("SSH 端口"), { target: { value: "abc" } });
    fireEvent.change(key, { target: { value: KEY } });
    fireEvent.click(save);
    // a failure stands in the dialog's error line; the dialog stays, without the key
    expect((await within(dialog).findByRole("alert")).textContent).toBe("认证失败");
    expect(server.calls.filter((c) => c.method === "POST").map((c) => c.body)).toEqual([
      { name: "", host: "203.0.113.9", port: 22, user: "root", password: "", privateKey: KEY },
    ]);
    expect((key as HTMLTextAreaElement).value).toBe("");
    expect((host as HTMLInputElement).value).toBe(" 203.0.113.9 ");

    const traces = JSON.stringify([
      queryClient
        .getQueryCache()
        .getAll()
        .map((q) => q.state.data),
      queryClient
        .getMutationCache()
        .getAll()
        .map((m) => m.state.variables),
      { ...localStorage },
      { ...sessionStorage },
    ]);
    expect(traces).not.toContain("secret-key-body");

    // closed and opened again: empty
    fireEvent.click(within(dialog).getByRole("button", { name: "取消" }));
    fireEvent.click(screen.getByRole("button", { name: "添加服务器" }));
    const again = await screen.findByRole("dialog", { name: "添加服务器" });
    expect((within(again).getByLabelText("IP / 域名") as HTMLInputElement).value).toBe("");
    expect((within(again).getByLabelText("SSH 端口") as HTMLInputElement).value).toBe("22");
    expect((within(again).getByLabelText("用户名") as HTMLInputElement).value).toBe("root");
  });

  it("closes with a toast on success and reads the lists again", async () => {
    const server = stubServer({ "GET /api/servers": [], "GET /api/overview": OVERVIEW, "POST /api/servers": { id: "s9" } });
    mount(<ServersPage />);
    fireEvent.click(await screen.findByRole("button", { name: "添加服务器" }));
    const dialog = await screen.findByRole("dialog", { name: "添加服务器" });
    fireEvent.change(within(dialog).getByLabelText("IP / 域名"), { target: { value: "edge.example.com" } });
    fireEvent.change(within(dialog).getByLabelText("密码（或私钥口令）"), { target: { value: "pw" } });
    fireEvent.submit(within(dialog).getByLabelText("IP / 域名").closest("form") as HTMLFormElement);
    expect(await screen.findByText("服务器已接入，正在探查")).toBeTruthy();
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    await waitFor(() => expect(server.calls.filter((c) => c.path === "/api/servers").length).toBe(3));
  });
});

describe("discovery dialog", () => {
  const open = (answer: unknown) => {
    const server = stubServer({ "POST /api/servers/s%2F1/discover": answer });
    mount(<DiscoveryDialog id="s/1" name="hk-web-1" onClose={() => undefined} />);
    return server;
  };
  const hint = "要把某个容器关联到项目并持续监控，打开 Agent 说“把 hk-web-1 上的 xxx 容器加到项目 YYY”。";

  it("draws the demo's bare answer as no facts, no containers and the hint", async () => {
    const server = open({ ok: true, demo: true });
    const dialog = await screen.findByRole("dialog", { name: "探查 hk-web-1" });
    expect(await within(dialog).findByText("Docker 容器 · 0")).toBeTruthy();
    expect(within(dialog).getByText("没有发现容器")).toBeTruthy();
    expect(within(dialog).queryByRole("table")).toBeNull();
    expect(within(dialog).queryByText("磁盘")).toBeNull();
    expect(within(dialog).getByText(hint)).toBeTruthy();
    expect(server.calls).toEqual([{ method: "POST", path: "/api/servers/s%2F1/discover", body: {} }]);
  });

  it("draws a full answer: facts, containers with their state, disks", async () => {
    open({
      facts: { os: "Debian 12", kernel: "6.1.0", cpus: 4, uptime: null },
      containers: [
        { name: "api", image: "ghcr.io/acme/api:1.4", state: "running", status: "Up 3 days", ports: ["0.0.0.0:8080->80/tcp", "443/tcp"] },
        { name: "worker", image: "acme/worker", state: "exited", status: "Exited (1) 2 hours ago", ports: "" },
      ],
      dockerNote: "",
      disks: ["/dev/vda1  40G  31G  9G  78% /", "/dev/vdb  100G  12G  88G  12% /data"],
    });
    const dialog = await screen.findByRole("dialog", { name: "探查 hk-web-1" });
    const facts = await within(dialog).findByText("kernel");
    expect(facts.closest("dl")?.textContent).toBe("osDebian 12kernel6.1.0cpus4");
    expect(within(dialog).getByText("Docker 容器 · 2")).toBeTruthy();
    const rows = within(dialog)
      .getAllByRole("row")
      .map((r) => r.textContent);
    expect(rows).toEqual(["名称镜像状态端口", "apighcr.io/acme/api:1.4Up 3 days0.0.0.0:8080->80/tcp, 443/tcp", "workeracme/workerExited (1) 2 hours ago"]);
    const lamps = within(dialog)
      .getAllByRole("img")
      .map((l) => l.className);
    expect(lamps).toEqual(["lamp ok", "lamp down"]);
    expect(within(dialog).getByText("磁盘")).toBeTruthy();
    expect(dialog.querySelector("pre")?.textContent).toBe("/dev/vda1  40G  31G  9G  78% /\n/dev/vdb  100G  12G  88G  12% /data");
    expect(within(dialog).getByText(hint)).toBeTruthy();
  });

  it("shows the Docker note without containers, and only the error on failure", async () => {
    open({ containers: [], dockerNote: "docker: permission denied" });
    expect(await screen.findByText("docker: permission denied")).toBeTruthy();
    cleanup();
    queryClient.clear();
    open({ status: 502, error: "SSH 连接超时" });
    const dialog = await screen.findByRole("dialog");
    expect((await within(dialog).findByText("SSH 连接超时")).className).toBe("notice error");
    expect(within(dialog).queryByText(/Docker 容器/)).toBeNull();
  });
});
