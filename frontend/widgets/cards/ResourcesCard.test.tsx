import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { cleanup, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { saveConnection, setActive } from "../../core/connections/connection-store";
import { projectKey } from "../../core/query";
import { ResourcesCard } from "./ResourcesCard";

const drawn = vi.hoisted(() => [] as Record<string, unknown>[]);
vi.mock("../map", async (original) => ({
  ...(await original<typeof import("../map")>()),
  ArchitectureMap: (props: Record<string, unknown>) => {
    drawn.push(props);
    return <div>架构图</div>;
  },
}));

afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
  localStorage.clear();
  drawn.length = 0;
});

const topology = { groups: [{ name: "入口", resource_ids: ["cdn"] }], links: [] };
const answer = {
  summary: { project: { id: "p/1", name: "技能站" }, resources: [{ id: "cdn" }], collectors: [{ id: "c1", resourceId: "cdn", status: "ok" }] },
  servers: [{ id: "srv_1" }],
  collectors: [{ id: "c1", type: "http" }],
  board: [
    { type: "stat", config: {} },
    { type: "resources", config: { topology } },
  ],
};

function draw(projectId: string, seed?: (client: QueryClient) => void, range?: string) {
  const client = new QueryClient({ defaultOptions: { queries: { retry: false, staleTime: Infinity } } });
  seed?.(client);
  return render(
    <QueryClientProvider client={client}>
      <ResourcesCard projectId={projectId} range={range} />
    </QueryClientProvider>,
  );
}

describe("ResourcesCard", () => {
  it("draws the map from the project answer: summary resources and collectors, servers, samples, the board's topology", () => {
    draw("p/1", (c) => c.setQueryData(projectKey("p/1", "24h"), answer), "2h");
    expect(screen.getByText("架构图")).toBeTruthy();
    expect(drawn.at(-1)).toMatchObject({
      resources: answer.summary.resources,
      collectors: answer.summary.collectors,
      servers: answer.servers,
      samples: answer.collectors,
      projectName: "技能站",
      projectId: "p/1",
      config: { groups: [{ name: "入口", resource_ids: ["cdn"] }], links: [] },
    });
  });

  it("hands the map empty lists, never a wrongly typed field, for a malformed answer", () => {
    draw("p1", (c) => c.setQueryData(projectKey("p1", "24h"), { summary: { collectors: "x" }, servers: null, board: {} }));
    expect(drawn.at(-1)).toMatchObject({ collectors: [], servers: [], samples: [], config: null, projectName: "" });
  });

  it("shows the map skeleton while the answer loads, then the server's error inline, asking for the encoded id", async () => {
    setActive(saveConnection("港", "http://127.0.0.1:7241", "tvk").id);
    let answer!: (r: Response) => void;
    const fetch = vi.fn(() => new Promise<Response>((ok) => (answer = ok)));
    vi.stubGlobal("fetch", fetch);
    draw("p/1");
    expect(screen.getByRole("status", { name: "正在加载架构图" })).toBeTruthy();
    await vi.waitFor(() => expect(fetch).toHaveBeenCalled());
    expect(String((fetch.mock.calls[0] as unknown[])[0])).toContain("/api/projects/p%2F1?range=24h");
    answer(new Response(JSON.stringify({ error: "项目不存在" }), { status: 404 }));
    expect((await screen.findByText("项目不存在")).className).toBe("notice error");
    expect(drawn).toEqual([]);
  });
});
