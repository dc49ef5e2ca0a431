import { describe, expect, it } from "vitest";
import { derive, type EditorDraft } from "./editor-model";
import { previewRequest, rankingRequest, saveRequest } from "./requests";

const draft: EditorDraft = {
  title: "  访问  ",
  unit: "次",
  view: { code: " c ", columns: 6 },
  sources: [{ key: "k", project: "p/1", metric: "m", label: "" }],
};

describe("widget requests", () => {
  it("an existing widget saves its view, trimmed title and the updatedAt it started from", () => {
    const req = saveRequest({ id: "w/1", projectId: "p/1", expectedUpdatedAt: "2026-01-01T00:00:00Z", draft, derived: derive(draft, true) });
    expect(req).toEqual({
      method: "PATCH",
      path: "/api/widgets/w%2F1",
      body: { view: { code: "c", columns: 6, inputs: [{ project: "p/1", metric: "m", label: "" }] }, title: "访问", expectedUpdatedAt: "2026-01-01T00:00:00Z" },
    });
  });

  it.each<[string, string]>([
    ["p/1", "/api/projects/p%2F1/widgets"],
    ["", "/api/projects/overview/widgets"],
  ])("a new chart of %j is created at %s", (projectId, path) => {
    const req = saveRequest({ projectId, expectedUpdatedAt: "", draft, derived: derive(draft, false) });
    expect(req).toEqual({
      method: "POST",
      path,
      body: {
        type: "chart",
        title: "访问",
        size: "lg",
        config: { series: [{ project: "p/1", metric: "m", label: "" }], kind: "line", unit: "次", view: { code: "c", columns: 6 } },
      },
    });
  });

  it("a preview names the widget and sends the sources as inputs", () => {
    expect(previewRequest("w", "7d", derive(draft, false))).toEqual({
      id: "w",
      range: "7d",
      view: { code: "c", columns: 6, inputs: [{ project: "p/1", metric: "m", label: "" }] },
    });
    expect(previewRequest(undefined, "24h", derive(draft, false))).not.toHaveProperty("id");
  });

  it("a ranking update carries expectedUpdatedAt when it has one; a creation its order", () => {
    expect(rankingRequest({ id: "r 1", projectId: "p", title: " 排行 ", config: { limit: 8 }, order: 3, expectedUpdatedAt: "t" })).toEqual({
      method: "PATCH",
      path: "/api/widgets/r%201",
      body: { title: "排行", config: { limit: 8 }, expectedUpdatedAt: "t" },
    });
    expect(rankingRequest({ id: "r", projectId: "p", title: "x", config: {}, order: 3, expectedUpdatedAt: "" }).body).not.toHaveProperty("expectedUpdatedAt");
    expect(rankingRequest({ projectId: "p", title: "x", config: {}, order: 3, expectedUpdatedAt: "" })).toEqual({
      method: "POST",
      path: "/api/projects/p/widgets",
      body: { title: "x", type: "ranking", size: "lg", order: 3, config: {} },
    });
  });
});
