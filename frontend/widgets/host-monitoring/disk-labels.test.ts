import { describe, expect, it } from "vitest";
import { diskLabels } from "./disk-labels";
import { disksOf, type Disk } from "./readings";

const disk = (patch: Partial<Disk>): Disk => ({ device: "/dev/vda1", mount: "/data", roles: [], volumes: [], directories: [], ...patch });

describe("diskLabels", () => {
  it.each<[string, Partial<Disk>, string | undefined, string[]]>([
    ["root disk", { mount: "/" }, undefined, ["/dev/vda1 · 系统盘"]],
    ["root disk that holds the runtime", { mount: "/", roles: ["runtime"] }, undefined, ["/dev/vda1 · 系统盘 · Docker 存储"]],
    [
      "named volumes",
      { device: "/dev/vdb", roles: ["volume"], volumes: ["skill-data", "redis-data"] },
      "技能市场",
      ["/dev/vdb", "数据卷 · skill-data、redis-data"],
    ],
    ["a volume disk without names takes the project's name", { roles: ["volume"] }, "技能市场", ["/dev/vda1", "技能市场 · 数据卷"]],
    ["… or 项目 without one", { roles: ["volume"] }, undefined, ["/dev/vda1", "项目 · 数据卷"]],
    ["deployment directories", { directories: ["/srv/a", "/srv/b"] }, undefined, ["/dev/vda1", "部署目录 · /srv/a、/srv/b"]],
    ["no device and nothing else", { device: "" }, undefined, []],
  ])("%s", (_name, patch, project, labels) => {
    expect(diskLabels(disk(patch), project)).toEqual(labels);
  });
});

describe("disksOf", () => {
  it.each<[string, unknown, number]>([
    ["not a record", "disks", 0],
    ["disks not a list", { disks: { mount: "/" } }, 0],
    ["disks null", { disks: null }, 0],
    ["entries that are no records are skipped", { disks: [null, 3, "x", [], { mount: "/" }] }, 1],
  ])("%s", (_name, lastData, count) => {
    expect(disksOf(lastData)).toHaveLength(count);
  });

  it("keeps only figures that are numbers and names that are texts", () => {
    const [d] = disksOf({ disks: [{ device: 7, mount: "/", pct: "64", usedGb: 51.2, totalGb: null, roles: "runtime", volumes: ["a", 2, ""] }] });
    expect(d).toEqual({ device: "", mount: "/", pct: undefined, usedGb: 51.2, totalGb: undefined, roles: [], volumes: ["a"], directories: [] });
  });
});
