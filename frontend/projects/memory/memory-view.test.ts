import { describe, expect, it } from "vitest";
import { sourceChips } from "./memory-view";

const NOW = Date.parse("2026-03-10T06:00:00Z");

describe("sourceChips", () => {
  it.each([
    [
      "server, path and age",
      [{ serverId: "hk-web-1", path: "/srv/app/AGENTS.md", loadedAt: "2026-03-08T06:00:00Z" }],
      ["hk-web-1:/srv/app/AGENTS.md · 2 天前"],
    ],
    ["no server", [{ path: "docs/运维.md", loadedAt: "2026-03-10T05:00:00Z" }], ["docs/运维.md · 1 小时前"]],
    ["a time that never happened", [{ serverId: "", path: "a.md", loadedAt: "" }], ["a.md · 从未"]],
    ["entries that are not records", [null, "a.md", { path: "b.md", loadedAt: { t: 1 } }], ["b.md · 从未"]],
    ["a list that is not one", "a.md", []],
  ])("%s", (_name, sources, chips) => {
    expect(sourceChips(sources, NOW)).toEqual(chips);
  });
});
