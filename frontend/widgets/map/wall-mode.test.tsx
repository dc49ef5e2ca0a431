import { QueryClientProvider } from "@tanstack/react-query";
import { cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { MemoryRouter } from "react-router-dom";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { saveConnection, setActive } from "../../core/connections/connection-store";
import { createQueryClient } from "../../core/query";
import type { Resource } from "../../core/types/resource";
import { ArchitectureMap, type WallMode } from "./ArchitectureMap";
import { steppedOutline } from "./MapFrame";
import { res } from "./test-resources";
import { wallLayout } from "./wall-layout";

beforeEach(() => {
  localStorage.clear();
  setActive(saveConnection("港", "http://127.0.0.1:7241", "tvk").id);
  vi.stubGlobal(
    "fetch",
    vi.fn(async () => new Response("[]")),
  );
});
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

// web (p/1 only) → api (shared by p/1 and p2) → db (p2 only)
const resources: Resource[] = [
  res("web", "frontend", { name: "官网", projectIds: ["p/1"], upstream: "api" }),
  res("api", "backend", { name: "接口", projectIds: ["p/1", "p2"], upstream: "db" }),
  res("db", "database", { name: "主库", projectIds: ["p2"] }),
];
const config = {
  groups: [{ name: "all", resource_ids: ["web", "api", "db"] }],
  links: [
    { from: "web", to: "api" },
    { from: "api", to: "db" },
  ],
};

function renderWall(over: Partial<WallMode> = {}, layout = vi.fn(wallLayout)) {
  const wall: WallMode = { projectNames: { "p/1": "官网项目", p2: "数据平台" }, highlighted: null, preview: vi.fn(), layout, ...over };
  const client = createQueryClient();
  const view = (w: WallMode) => (
    <QueryClientProvider client={client}>
      <MemoryRouter>
        <ArchitectureMap resources={resources} config={config} wall={w} />
      </MemoryRouter>
    </QueryClientProvider>
  );
  const utils = render(view(wall));
  return { ...utils, wall, layout, again: (more: Partial<WallMode>) => utils.rerender(view({ ...wall, ...more })) };
}

const card = (container: HTMLElement, id: string) => container.querySelector<HTMLElement>(`.topo-node[data-id="${id}"]`)!;

describe("wall mode cards", () => {
  it("a card of one project links to its page; its tooltip names its linked cards", () => {
    const { container } = renderWall();
    const web = card(container, "web");
    expect(web.tagName).toBe("A");
    expect(web.getAttribute("href")).toBe("/projects/p%2F1");
    expect(web.title).toBe("官网 · 关联资源 接口 · 查看项目详情");
    expect(card(container, "api").title).toBe("接口 · 关联资源 官网、主库 · 选择要查看的项目");
    expect(card(container, "api").querySelector(".topo-caption")!.textContent).toBe("官网项目 / 数据平台");
  });

  it("a shared card asks which project to open; closing clears the preview", () => {
    const { container, wall } = renderWall();
    fireEvent.click(card(container, "api"));
    const dialog = screen.getByRole("dialog", { name: "选择所属项目 · 接口" });
    const links = within(dialog).getAllByRole("link");
    expect(links.map((l) => [l.textContent, l.getAttribute("href")])).toEqual([
      ["官网项目 ↗", "/projects/p%2F1"],
      ["数据平台 ↗", "/projects/p2"],
    ]);
    vi.mocked(wall.preview).mockClear();
    fireEvent.keyDown(document, { key: "Escape" });
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(wall.preview).toHaveBeenCalledWith();
  });

  it.each([
    ["a mouse", "mouse", [[["p/1", "p2"]], []]],
    ["a pen", "pen", [[["p/1", "p2"]], []]],
    ["a touch", "touch", []],
  ])("pointing with %s previews the card's projects", (_name, pointerType, calls) => {
    const { container, wall } = renderWall();
    // jsdom's pointer events carry no pointer type of their own
    const point = (type: string) => {
      const event = new MouseEvent(type, { bubbles: true });
      Object.defineProperty(event, "pointerType", { value: pointerType });
      fireEvent(card(container, "api"), event);
    };
    point("pointerover");
    point("pointerout");
    expect(vi.mocked(wall.preview).mock.calls).toEqual(calls);
  });

  it("focus previews too, and blur clears it", () => {
    const { container, wall } = renderWall();
    fireEvent.focus(card(container, "db"));
    fireEvent.blur(card(container, "db"));
    expect(vi.mocked(wall.preview).mock.calls).toEqual([[["p2"]], []]);
  });

  it("highlighting marks related cards and linked arrows, drawn last with the accent head, without laying out again", () => {
    const { container, layout, again } = renderWall();
    const calls = layout.mock.calls.length;
    again({ highlighted: ["p2"] });
    expect([...container.querySelectorAll("[data-related]")].map((c) => c.getAttribute("data-id")).sort()).toEqual(["api", "db"]);
    const wires = [...container.querySelectorAll(".topo-wires > path")];
    // api → db joins two related cards; web → api does not
    expect(wires.map((w) => w.hasAttribute("data-linked"))).toEqual([false, true]);
    const heads = [...container.querySelectorAll("marker")].map((m) => m.getAttribute("markerWidth"));
    expect(wires[1].getAttribute("marker-end")).toContain(container.querySelectorAll("marker")[heads.indexOf("7")].id);
    again({ highlighted: null });
    expect(container.querySelectorAll("[data-related], [data-linked]")).toHaveLength(0);
    expect(layout.mock.calls.length).toBe(calls);
  });
});

describe("stepped frames", () => {
  it("draws a frame with a cut as an outline, not a box", () => {
    const stepped = vi.fn(() => ({
      ...wallLayout({ nodes: new Map(), edges: [], groups: [] }, 0, 0),
      width: 600,
      height: 400,
      nodeWidth: 150,
      positions: new Map([["db", { x: 9, y: 73, height: 66 }]]),
      order: ["db"],
      frames: [{ x: 0, y: 26, width: 400, height: 300, serverId: "s1", cut: { x: 200, y: 120 } }],
    }));
    const { container } = renderWall({}, stepped);
    const frame = container.querySelector<HTMLElement>(".host-frame")!;
    expect(frame.classList.contains("wall-stepped")).toBe(true);
    expect(frame.querySelector(".wall-outline path")!.getAttribute("d")).toBe(steppedOutline(400, 300, { x: 200, y: 120 }));
  });

  it.each([
    // corners of 12, the inner corner turning the other way
    [
      400,
      300,
      { x: 200, y: 120 },
      "M12 0H388A12 12 0 0 1 400 12V288A12 12 0 0 1 388 300H213A12 12 0 0 1 201 288V132A12 12 0 0 0 189 120H12A12 12 0 0 1 0 108V12A12 12 0 0 1 12 0Z",
    ],
    // a cut close to the top shrinks the corners to fit
    [400, 300, { x: 200, y: 10 }, "M5 0H395A5 5 0 0 1 400 5V295A5 5 0 0 1 395 300H206A5 5 0 0 1 201 295V15A5 5 0 0 0 196 10H5A5 5 0 0 1 0 5V5A5 5 0 0 1 5 0Z"],
  ])("outline of %d × %d cut at %j", (w, h, cut, path) => {
    expect(steppedOutline(w, h, cut)).toBe(path);
  });
});
