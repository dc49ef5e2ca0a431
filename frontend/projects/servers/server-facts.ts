import type { ServerView } from "./server-view";

// The texts a server's facts become on its tile and its page. A fact that is missing or not a
// number is left out, never written as "undefined 核" or "NaN GB".

export const LOCAL_HOST = "Tervala 所在主机";

export const isLocal = (server: Pick<ServerView, "authType">) => server.authType === "local";

/** The name shown in links, titles and confirmations: the name, else the host, else the id. */
export function serverTitle(server: Pick<ServerView, "name" | "host" | "id">): string {
  return server.name || server.host || server.id;
}

/** "user@host:port" for a remote server (parts that are missing left out), the local machine's label else. */
export function addressText(server: ServerView): string {
  if (isLocal(server)) return LOCAL_HOST;
  const login = server.user ? server.user + "@" : "";
  const port = server.port !== null ? ":" + server.port : "";
  return server.host ? login + server.host + port : "";
}

export const cpuText = (cpus: number | null) => (cpus === null ? "" : cpus + " 核");
export const memoryText = (memMb: number | null) => (memMb === null ? "" : (memMb / 1024).toFixed(1) + " GB");
export const containersText = (count: number | null) => (count === null ? "" : count + " 容器");

export type ChipKind = "os" | "cpus" | "memory" | "containers" | "key" | "password";

/** The fact chips of a tile, in order; the local machine shows no credential chip. */
export function factChips(server: ServerView): { kind: ChipKind; text: string }[] {
  const chips: { kind: ChipKind; text: string }[] = [
    { kind: "os", text: server.os },
    { kind: "cpus", text: cpuText(server.cpus) },
    { kind: "memory", text: memoryText(server.memMb) },
    { kind: "containers", text: containersText(server.containers) },
  ];
  if (!isLocal(server)) chips.push(server.authType === "key" ? { kind: "key", text: "私钥" } : { kind: "password", text: "密码" });
  return chips.filter((chip) => chip.text !== "");
}

/** The muted line under the server page's title: host (or the local label), system, CPUs, memory. */
export function headLine(server: ServerView): string {
  const host = isLocal(server) ? LOCAL_HOST : server.host;
  return [host, server.os, cpuText(server.cpus), memoryText(server.memMb)].filter((part) => part !== "").join(" · ");
}

/** The confirmation asked before deleting a server. */
export const deleteQuestion = (server: ServerView) => `删除服务器「${serverTitle(server)}」？相关采集器会失败。`;
