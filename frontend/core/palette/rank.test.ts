import { describe, expect, it } from "vitest";
import { pinyinInitial } from "./pinyin";
import { rankEntries, rankWithPool } from "./rank";

const labels = (query: string, list: string[]) =>
  rankEntries(
    query,
    list.map((label) => ({ label })),
  ).map((r) => r.entry.label);
const marked = (query: string, label: string) => {
  const [hit] = rankEntries(query, [{ label }]);
  return hit ? hit.marks.map(([a, b]) => label.slice(a, b)) : null;
};

describe("pinyin initials", () => {
  it.each([
    ["项", "x"],
    ["目", "m"],
    ["服", "f"],
    ["警", "j"],
    ["阿", "a"],
    ["座", "z"],
    ["a", ""],
    ["。", ""],
  ])("%s → %j", (char, initial) => {
    expect(pinyinInitial(char)).toBe(initial);
  });
});

describe("palette ranking", () => {
  it.each<[string, string, string[], string[]]>([
    // name, query, entries, order found
    ["letters must appear in order", "srv", ["Servers", "vrs", "s-r-v"], ["s-r-v", "Servers"]],
    ["word starts beat letters inside words", "pa", ["Spare", "Project Alerts"], ["Project Alerts", "Spare"]],
    ["a consecutive run beats scattered letters", "api", ["gateway proxies", "shop-api"], ["shop-api", "gateway proxies"]],
    ["camel-case humps count as word starts", "sb", ["shareboard", "StatusBoard"], ["StatusBoard", "shareboard"]],
    ["pinyin initials find Chinese names", "xm", ["项目", "新建", "服务器"], ["项目"]],
    ["pinyin initials and Latin letters mix", "api gj", ["技能市场 API · 告警", "API 网关"], ["技能市场 API · 告警"]],
    ["Chinese characters match themselves", "告警", ["项目 · 告警", "告诉", "警告"], ["项目 · 告警"]],
    ["ties keep their order", "a", ["Alpha", "Apex", "Atlas"], ["Alpha", "Apex", "Atlas"]],
    ["case does not matter", "OPS", ["ops-api", "Ops", "OPS"], ["ops-api", "Ops", "OPS"]],
    ["nothing matches: nothing found", "zzz", ["项目", "Servers"], []],
  ])("%s", (_name, query, list, found) => {
    expect(labels(query, list)).toEqual(found);
  });

  it("marks the matched letters, joined where they run on", () => {
    expect(marked("shapi", "shop-api")).toEqual(["sh", "api"]);
    expect(marked("xmgj", "项目 · 告警")).toEqual(["项目", "告警"]);
  });

  it("reads keywords, below a label match, and marks nothing of the label then", () => {
    const found = rankEntries("prod", [{ label: "技能市场", keywords: ["production", "生产"] }, { label: "prod-db" }]);
    expect(found.map((r) => r.entry.label)).toEqual(["prod-db", "技能市场"]);
    expect(found[1].marks).toEqual([]);
  });

  it("keeps hostile names as text and ranks 300-character names", () => {
    const hostile = '<img src=x onerror="alert(1)">项目';
    const long = "a".repeat(299) + "b";
    expect(labels("xm", [hostile])).toEqual([hostile]);
    expect(labels("ab", [long])).toEqual([long]);
    expect(marked("ab", long)!.join("")).toBe("ab");
  });

  it("an emoji counts as one character and is never split by a mark", () => {
    expect(marked("db", "😀 db")).toEqual(["db"]);
    expect(marked("😀", "😀 db")).toEqual(["😀"]);
  });

  it("marks each shown entry's own letters, whatever was ranked after it", () => {
    const found = rankEntries("db", [{ label: "hk-db-1" }, { label: "sh-cache" }, { label: "d-b" }, { label: "dashboard" }]);
    expect(found.map((r) => [r.entry.label, r.marks])).toEqual([
      [
        "d-b",
        [
          [0, 1],
          [2, 3],
        ],
      ],
      ["hk-db-1", [[3, 5]]],
      [
        "dashboard",
        [
          [0, 1],
          [4, 5],
        ],
      ],
    ]);
  });

  it("a better entry late in the list still takes its place when the limit is full", () => {
    const list = [...Array.from({ length: 60 }, (_, i) => ({ label: `xx s ${i}` })), { label: "s" }];
    const found = rankEntries("s", list);
    expect(found).toHaveLength(50);
    expect(found[0].entry.label).toBe("s");
    // the rest tie, and keep their order
    expect(found[49].entry.label).toBe("xx s 48");
  });

  it.each([
    ["a", "ap"],
    ["x", "xm"],
    ["10", "10.0.3"],
    ["s", "zzz"],
  ])("ranking %j's pool for %j finds what ranking every entry finds", (first, next) => {
    const list = [
      { label: "shop-api" },
      { label: "sh-db-2", keywords: ["10.0.3.4"] },
      { label: "项目 · 告警" },
      { label: "api-gateway", keywords: ["10.0.3.9"] },
      { label: "新建项目" },
      { label: "Apps" },
    ];
    const { pool } = rankWithPool(first, list);
    const fromPool = rankWithPool(next, pool);
    expect(fromPool.ranked).toEqual(rankEntries(next, list));
    expect(fromPool.pool.members).toEqual(rankWithPool(next, list).pool.members);
  });

  it("shows at most the limit, best first", () => {
    const list = Array.from({ length: 80 }, (_, i) => ({ label: `server-${i}` }));
    const found = rankEntries("server", list);
    expect(found).toHaveLength(50);
    expect(found[0].entry.label).toBe("server-0");
  });
});
