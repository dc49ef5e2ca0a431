import { describe, expect, it } from "vitest";
import { filterProjects, type ProjectFilter } from "./filter";
import { row } from "./test-rows";

const ROWS = [
  row("a", { name: "技能市场", description: "技能包商店", tags: ["生产", "Core"], status: "ok" }),
  row("b", { name: "Docs Site", description: "文档站", tags: ["Cloudflare"], status: "down" }),
  row("c", { name: "网关", description: "", tags: ["生产"], status: "unknown" }),
  row("d", { name: "品牌官网", description: "静态站", tags: [], status: "down" }),
  row("e", { name: "Status", description: "状态页", tags: [], status: "warn" }),
];

const ids = (filter: Partial<ProjectFilter>) => filterProjects(ROWS, { query: "", status: "", abnormalFirst: false, ...filter }).map((r) => r.id);

describe("filterProjects", () => {
  it.each([
    // an empty query and a query of blanks keep every row in server order
    [{}, ["a", "b", "c", "d", "e"]],
    [{ query: "   " }, ["a", "b", "c", "d", "e"]],
    // by a tag, in any letter case, and trimmed
    [{ query: "  cloudFLARE " }, ["b"]],
    [{ query: "core" }, ["a"]],
    [{ query: "生产" }, ["a", "c"]],
    // by description and by name
    [{ query: "文档" }, ["b"]],
    [{ query: "docs site" }, ["b"]],
    // the joined text: name, blank, description
    [{ query: "技能市场 技能包" }, ["a"]],
    [{ query: "nothing" }, []],
    // status filter alone and with a query
    [{ status: "down" }, ["b", "d"]],
    [{ status: "down", query: "官网" }, ["d"]],
    [{ status: "warn", query: "生产" }, []],
    // abnormal first: stable by rank, two downs keep server order, unknown before ok
    [{ abnormalFirst: true }, ["b", "d", "e", "c", "a"]],
    [{ abnormalFirst: true, query: "生产" }, ["c", "a"]],
  ] as [Partial<ProjectFilter>, string[]][])("%o keeps %o", (filter, expected) => {
    expect(ids(filter)).toEqual(expected);
  });

  it("leaves the rows it was given in their order", () => {
    const before = ROWS.map((r) => r.id);
    ids({ abnormalFirst: true });
    expect(ROWS.map((r) => r.id)).toEqual(before);
  });
});
