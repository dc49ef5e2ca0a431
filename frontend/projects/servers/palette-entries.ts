import type { PaletteEntry, PaletteSource } from "../../core/palette/registry";
import { serversKey, serversQueryOptions } from "../../core/query/servers";
import { isRecord } from "../../core/types/loose";

// The servers' palette entries: each server (found by its address too) and "添加服务器".

export function serverEntries(answer: unknown): PaletteEntry[] {
  const rows = Array.isArray(answer) ? answer : [];
  return rows.filter(isRecord).flatMap((s): PaletteEntry[] => {
    if (typeof s.id !== "string" || s.id === "") return [];
    const host = typeof s.host === "string" ? s.host : "";
    const name = typeof s.name === "string" && s.name !== "" ? s.name : host;
    if (name === "") return [];
    return [{ id: "server:" + s.id, label: name, group: "服务器", keywords: host && host !== name ? [host] : [], to: "/servers/" + encodeURIComponent(s.id) }];
  });
}

export const serversPaletteSource: PaletteSource = {
  id: "servers",
  load: ({ client }) => client.ensureQueryData(serversQueryOptions()),
  entries: ({ client }) => [
    { id: "action:add-server", label: "添加服务器", group: "操作", keywords: ["server", "ssh"], to: "/servers", state: { palette: "add-server" } },
    ...serverEntries(client.getQueryData(serversKey())),
  ],
};
