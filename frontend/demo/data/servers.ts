import type { Server } from "../../core/types/server";
import { iso } from "../clock";
import { HK1, LOCAL, P1, P3, SH1 } from "./ids";

/** A server as stored; its `collectors` and `monitor` are filled in from the collectors when answered. */
export type StoredServer = Omit<Server, "collectors" | "monitor"> & {
  /** Id of the health collector whose readings the record carries as `monitor`. */
  monitorId?: string;
};

export function sampleServers(now: number): StoredServer[] {
  return [
    {
      id: LOCAL,
      name: "本机",
      host: "127.0.0.1",
      port: 0,
      user: "tervala",
      authType: "local",
      status: "ok",
      facts: {},
      tags: [],
      lastSeen: iso(now - 5),
      lastError: "",
      projectIds: [],
    },
    {
      id: HK1,
      name: "hk-web-1",
      host: "203.0.113.24",
      port: 22,
      user: "root",
      authType: "password",
      status: "ok",
      facts: { os: "Ubuntu 22.04 LTS", cpus: 4, memMb: 7940, containers: 4, arch: "x86_64" },
      tags: ["生产", "香港"],
      lastSeen: iso(now - 64),
      lastError: "",
      projectIds: [P1, P3],
      monitorId: "col_sk_host",
    },
    {
      id: SH1,
      name: "sh-gw-1",
      host: "198.51.100.7",
      port: 22,
      user: "ops",
      authType: "key",
      status: "warn",
      facts: { os: "Debian 12", cpus: 2, memMb: 3970, containers: 2, arch: "aarch64" },
      tags: ["网关", "上海"],
      lastSeen: iso(now - 40),
      lastError: "磁盘 / 使用率 87.7%，剩余约 25 GB",
      projectIds: [P3],
    },
  ];
}
