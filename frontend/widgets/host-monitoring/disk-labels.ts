import type { Disk } from "./readings";

/** The device, "系统盘" for the root mount and "Docker 存储" for the runtime's storage, joined by " · ". */
export function diskRoleLine(disk: Disk): string {
  const parts = [disk.device];
  if (disk.mount === "/") parts.push("系统盘");
  if (disk.roles.includes("runtime")) parts.push("Docker 存储");
  return parts.filter(Boolean).join(" · ");
}

/** "数据卷 · a、b" for named volumes, else "<project> · 数据卷" for a volume disk; else undefined. */
export function diskVolumeLine(disk: Disk, projectName: string | undefined): string | undefined {
  if (disk.volumes.length > 0) return "数据卷 · " + disk.volumes.join("、");
  if (disk.roles.includes("volume")) return (projectName || "项目") + " · 数据卷";
  return undefined;
}

/** "部署目录 · /srv/a、/srv/b", or undefined without directories. */
export function diskDirectoryLine(disk: Disk): string | undefined {
  return disk.directories.length > 0 ? "部署目录 · " + disk.directories.join("、") : undefined;
}

/** Every label of a disk's compact block, in order, without the empty ones. */
export function diskLabels(disk: Disk, projectName: string | undefined): string[] {
  return [diskRoleLine(disk), diskVolumeLine(disk, projectName), diskDirectoryLine(disk)].filter((s): s is string => !!s);
}
