import { QueryClientProvider } from "@tanstack/react-query";
import { act, cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import type { ReactNode } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { saveConnection, setActive } from "../../core/connections/connection-store";
import { createQueryClient } from "../../core/query";
import { bindToastHost } from "../../core/toast/notify";
import { ArchitectureMap } from "./ArchitectureMap";
import { layeredLayout } from "./layered-layout";
import { res } from "./test-resources";

vi.mock("./layered-layout", async (original) => {
  const actual = await original<typeof import("./layered-layout")>();
  return { ...actual, layeredLayout: vi.fn(actual.layeredLayout) };
});

type Route = (method: string, url: string, body: unknown) => { status?: number; body: unknown } | undefined;
let route: Route;
const sent: { method: string; url: string; body: unknown }[] = [];

beforeEach(() => {
  localStorage.clear();
  setActive(saveConnection("港", "http://127.0.0.1:7241", "tvk").id);
  sent.length = 0;
  route = () => undefined;
  vi.stubGlobal(
    "fetch",
    vi.fn(async (url: string, init: RequestInit = {}) => {
      const method = init.method ?? "GET";
      const body = typeof init.body === "string" ? JSON.parse(init.body) : undefined;
      sent.push({ method, url, body });
      const answer = route(method, new URL(url).pathname, body) ?? { body: [] };
      return new Response(JSON.stringify(answer.body), { status: answer.status ?? 200 });
    }),
  );
});
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

function renderMap(map: ReactNode) {
  const client = createQueryClient();
  client.setDefaultOptions({ queries: { retry: false } });
  return render(<QueryClientProvider client={client}>{map}</QueryClientProvider>);
}

const cards = (container: HTMLElement) => [...container.querySelectorAll<HTMLElement>(".topo-node")];
const cardNamed = (container: HTMLElement, name: string) => cards(container).find((c) => c.querySelector(".topo-name")!.textContent === name)!;

describe("architecture map input", () => {
  it("draws malformed answers without throwing, leaving out what it cannot read", () => {
    const resources = [
      { id: "api", kind: "backend", name: "API", meta: null, serverId: 7 },
      { id: "api", kind: "database", name: "重复" },
      { id: "thing", kind: "teleporter", name: "奇物", meta: "oops", endpoint: null },
      { kind: "cdn", name: "无编号" },
      null,
      "text",
    ];
    const config = {
      groups: [{ name: "g", resource_ids: ["api", 5, null, "thing", "ghost"] }],
      links: [
        { from: "thing", to: "api" },
        { from: "thing", to: "ghost" },
      ],
    };
    const { container } = renderMap(
      <ArchitectureMap
        resources={resources}
        config={config}
        collectors={[{ id: "c", resourceId: "api", status: "down" } as never]}
        servers={"x" as never}
        samples={[null] as never}
      />,
    );
    // in layer order: what depends on nothing first
    expect(cards(container).map((c) => c.querySelector(".topo-name")!.textContent)).toEqual(["API", "奇物"]);
    expect(container.textContent).not.toMatch(/undefined|NaN|null/);
    expect(container.querySelectorAll(".topo-wires > path")).toHaveLength(1);
    expect(screen.getByText("共 2 个资源，1 个状态不正常")).toBeTruthy();
    for (const card of cards(container)) {
      for (const key of ["left", "top", "width", "height"] as const) expect(Number.isFinite(parseFloat(card.style[key]))).toBe(true);
    }
  });

  it.each([
    ["no configuration and no resources", [], undefined, "还没有关联资源。"],
    // an invalid configuration counts as none
    ["an invalid configuration and no resources", [], { groups: "all", links: [] }, "还没有关联资源。"],
    ["a configuration whose resources are gone", [res("a", "backend")], { groups: [{ name: "g", resource_ids: ["gone"] }], links: [] }, "架构中的资源已移除"],
  ])("shows a note for %s", (_name, resources, config, note) => {
    const { container } = renderMap(<ArchitectureMap resources={resources} config={config} />);
    expect(container.textContent).toContain(note);
    expect(cards(container)).toHaveLength(0);
  });

  it("lays out once per input, not again when a dialog opens or the map renders again", async () => {
    const resources = [res("web", "frontend", { upstream: "api" }), res("api", "backend")];
    const layout = vi.mocked(layeredLayout);
    layout.mockClear();
    const client = createQueryClient();
    const { container, rerender } = render(
      <QueryClientProvider client={client}>
        <ArchitectureMap resources={resources} />
      </QueryClientProvider>,
    );
    const calls = layout.mock.calls.length;
    expect(calls).toBeGreaterThan(0);
    fireEvent.pointerEnter(cards(container)[0]);
    fireEvent.click(cards(container)[0]);
    await screen.findByRole("dialog");
    rerender(
      <QueryClientProvider client={client}>
        <ArchitectureMap resources={resources} />
      </QueryClientProvider>,
    );
    expect(layout.mock.calls.length).toBe(calls);
  });
});

describe("modes", () => {
  it("sends no request and keeps cards inert when read-only", async () => {
    const { container } = renderMap(<ArchitectureMap resources={[res("web", "frontend", { upstream: "api" }), res("api", "backend")]} readOnly />);
    expect(cards(container).every((c) => c.tagName === "DIV" && c.querySelector("button, a") === null)).toBe(true);
    fireEvent.click(cards(container)[0]);
    await new Promise((r) => setTimeout(r, 20));
    expect(sent).toEqual([]);
    expect(screen.queryByRole("dialog")).toBeNull();
  });

  it("opens a server frame's monitor, titled with the server's name", async () => {
    const monitor = { id: "mon_1", projectId: "p1", metricPrefix: "srv.", interval: 60, lastRun: "", lastValues: {} };
    const servers = [{ id: "s1", name: "hk-web-1", host: "203.0.113.24", monitor }] as never;
    const { container } = renderMap(
      <ArchitectureMap resources={[res("api", "backend", { serverId: "s1", upstream: "db" }), res("db", "database", { serverId: "s1" })]} servers={servers} />,
    );
    const frame = within(container).getByRole("button", { name: /^hk-web-1.* 监控详情$/ });
    fireEvent.keyDown(frame, { key: "Enter" });
    expect(await screen.findByRole("dialog", { name: "hk-web-1" })).toBeTruthy();
  });

  it("draws what a plugged-in wall layout places, with its lane headings", () => {
    const wallLayout = vi.fn(() => ({
      width: 400,
      height: 200,
      nodeWidth: 150,
      nodeHeight: 92,
      positions: new Map([
        ["db", { x: 9, y: 26, height: 92 }],
        ["web", { x: 200, y: 40, height: 66 }],
      ]),
      arrows: [{ edge: { from: "web", to: "db" }, path: "M159 72H199" }],
      frames: [],
      natural: false,
      lanes: [
        { name: "数据与存储", x: 9 },
        { name: "用户入口", x: 200 },
      ],
      order: ["db", "web"],
    }));
    const wall = { projectNames: { p1: "技能市场" }, highlighted: null, preview: () => {}, layout: wallLayout };
    const { container } = renderMap(<ArchitectureMap resources={[res("web", "frontend", { upstream: "db" }), res("db", "database")]} wall={wall} readOnly />);
    expect(wallLayout).toHaveBeenCalled();
    expect([...container.querySelectorAll(".wall-layer")].map((l) => l.textContent)).toEqual(["数据与存储", "用户入口"]);
    expect(cardNamed(container, "web").style).toMatchObject({ left: "200px", top: "40px", width: "150px", height: "66px" });
    // wall captions name the resource's projects
    expect(cardNamed(container, "db").querySelector(".topo-caption")!.textContent).toBe("技能市场");
  });
});

describe("repository buttons", () => {
  it("offers only addresses that convert to a web address, of the given project", async () => {
    route = (_m, url) =>
      url === "/api/repository-links"
        ? {
            body: [
              {
                projectId: "p1",
                resourceId: "api",
                name: "shop-api",
                url: "git@github.com:team/shop-api.git",
                headBranch: "main",
                head: "0123456789",
                sha: "abcdef123",
              },
              { projectId: "p1", resourceId: "web", name: "evil", url: "javascript:alert(1)" },
              { projectId: "p1", resourceId: "web", name: "broken", url: "http://[::1" },
              { projectId: "p2", resourceId: "api", name: "other", url: "https://github.com/other/x" },
            ],
          }
        : undefined;
    const { container } = renderMap(<ArchitectureMap resources={[res("web", "frontend", { upstream: "api" }), res("api", "backend")]} projectId="p1" />);
    const git = await waitFor(() => {
      const found = container.querySelectorAll<HTMLAnchorElement>("a.topo-git");
      expect(found).toHaveLength(1);
      return found[0];
    });
    expect(git.href).toBe("https://github.com/team/shop-api");
    // the branch shows and leads the accessible name
    expect(git.textContent).toBe("main 打开 Git 仓库 · shop-api");
    expect(git.title).toBe("shop-api · main · 0123456 · 已部署 abcdef1");
    expect(git.target).toBe("_blank");
    // the card with a Git button has a hit area beneath it; the other card is a plain button
    const [api, web] = cards(container);
    expect(api.querySelector(".topo-hit")).not.toBeNull();
    expect(web.tagName).toBe("BUTTON");
  });

  it("shows an address with a secret in it as text without the secret, in the dialog as on the card", async () => {
    const link = (name: string, url: string) => ({ projectId: "p1", resourceId: "api", name, url });
    route = (_m, url) =>
      url === "/api/repository-links"
        ? {
            body: [
              link("deploy", "svn+ssh://deploy:p@ss@git.internal/repo"),
              link("ci", "https://ci:ghp_token@github.com/team/shop.git"),
              link("query", "https://github.com/team/shop.git?private_token=glpat"),
              link("clean", "https://github.com/team/clean.git"),
            ],
          }
        : undefined;
    const { container } = renderMap(<ArchitectureMap resources={[res("api", "backend")]} projectId="p1" />);
    await waitFor(() => expect(container.querySelectorAll("a.topo-git")).toHaveLength(1)); // the clean one alone
    fireEvent.click(cardNamed(container, "api").querySelector(".topo-hit")!);
    const dialog = await screen.findByRole("dialog", { name: "api" });
    const facts = [...dialog.querySelectorAll(".arch-fact-value")].map((f) => f.textContent);
    expect(facts).toEqual(
      expect.arrayContaining([
        "deploy · svn+ssh://git.internal/repo",
        "ci · https://github.com/team/shop.git",
        "query · https://github.com/team/shop.git",
        "clean",
      ]),
    );
    expect(dialog.innerHTML).not.toMatch(/ss@|p@|ghp_|glpat|token/);
  });
});

describe("resource detail dialog", () => {
  const shared = res("redis", "container", { name: "Redis", container: "redis", serverId: "s1", projectIds: ["p1", "p2"], endpoint: "redis://10.0.0.5:6379" });
  const cdn = res("cdn", "cdn", { name: "CDN", endpoint: "https://static.example.com", meta: { source: "origin.example.com" } });
  const config = {
    groups: [{ name: "g", resource_ids: ["cdn", "redis"] }],
    links: [{ from: "cdn", to: "redis", label: "缓存" }],
  };

  it("opens from the keyboard and shows the server choice, facts and links", async () => {
    route = (_m, url) =>
      url === "/api/servers"
        ? {
            body: [
              { id: "s1", name: "hk-web-1", host: "203.0.113.24" },
              { id: "s2", name: "", host: "198.51.100.7" },
            ],
          }
        : undefined;
    const { container } = renderMap(<ArchitectureMap resources={[cdn, shared]} config={config} projectId="p1" collectors={[]} />);
    const card = cardNamed(container, "Redis");
    card.focus();
    fireEvent.click(card, { detail: 0 });
    const dialog = await screen.findByRole("dialog", { name: "Redis" });
    expect(within(dialog).getByText("所属服务器 · 同步到共享此资源的所有项目")).toBeTruthy();
    const select = within(dialog).getByRole("combobox", { name: "所属服务器" }) as HTMLSelectElement;
    await waitFor(() => expect([...select.options].map((o) => o.text)).toEqual(["未指定", "hk-web-1", "198.51.100.7"]));
    expect(within(dialog).getByRole("button", { name: "保存" })).toHaveProperty("disabled", true);
    expect(within(dialog).getByRole("button", { name: "采集容器 CPU 和内存" })).toBeTruthy();
    expect(dialog.textContent).toContain("redis://10.0.0.5:6379");
    // the edge: its label, then the `to` node's name → the `from` node's name
    expect(dialog.textContent).toContain("缓存Redis → CDN");
  });

  it("shows no server choice for a CDN", async () => {
    const { container } = renderMap(<ArchitectureMap resources={[cdn, shared]} config={config} />);
    fireEvent.click(cardNamed(container, "static.example.com"));
    const dialog = await screen.findByRole("dialog", { name: "CDN" });
    expect(within(dialog).queryByRole("combobox")).toBeNull();
    expect(dialog.textContent).toContain("回源origin.example.com");
  });

  it("keeps the dialog and the choice open with an error toast when saving fails", async () => {
    const toasts: string[] = [];
    const unbind = bindToastHost((text) => toasts.push(text));
    route = (method, url) => {
      if (url === "/api/servers")
        return {
          body: [
            { id: "s1", name: "hk-web-1", host: "" },
            { id: "s2", name: "sh-gw-1", host: "" },
          ],
        };
      if (method === "PATCH") return { status: 500, body: { error: "服务器不可达" } };
      return undefined;
    };
    const { container } = renderMap(<ArchitectureMap resources={[cdn, shared]} config={config} />);
    fireEvent.click(cardNamed(container, "Redis"));
    const dialog = await screen.findByRole("dialog", { name: "Redis" });
    const select = within(dialog).getByRole("combobox") as HTMLSelectElement;
    await waitFor(() => expect(select.options).toHaveLength(3));
    fireEvent.change(select, { target: { value: "s2" } });
    await act(async () => fireEvent.click(within(dialog).getByRole("button", { name: "保存" })));
    await waitFor(() => expect(toasts).toEqual(["服务器不可达"]));
    expect(sent.find((s) => s.method === "PATCH")).toMatchObject({ url: "http://127.0.0.1:7241/api/resources/redis", body: { serverId: "s2" } });
    expect(screen.getByRole("dialog", { name: "Redis" })).toBeTruthy();
    expect(select.value).toBe("s2");
    unbind();
  });
});
