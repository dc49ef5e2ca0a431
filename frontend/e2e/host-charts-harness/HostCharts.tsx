import { useQuery } from "@tanstack/react-query";
import { useState } from "react";
import { api } from "../../core/api";
import { vendorLabel } from "../../core/format";
import { useOverview, useServers } from "../../core/query";
import type { Collector } from "../../core/types/collector";
import type { Server, ServerDetail } from "../../core/types/server";
import { StatusPill } from "../../core/ui";
import { ContainerReadings, HostInfo, MonitorDetail, MonitorDetailDialog, ResourceUsagePanel, ServerUsage } from "../../widgets/host-monitoring";

/** A server tile as the servers page draws it: head, then the server usage with the CPU history. */
function ServerTile({ server, names }: { server: Server; names: Record<string, string> }) {
  return (
    <article className="panel server-tile" data-server={server.id}>
      <header className="tile-head">
        <h3>{server.name}</h3>
        <StatusPill status={server.status} />
      </header>
      {server.monitor ? <ServerUsage collector={server.monitor} projectNames={names} /> : <p className="muted">未接入健康采集</p>}
    </article>
  );
}

/** A server frame of the architecture map: the host info and its containers' readings. */
function ServerFrame({ server, samples }: { server: Server; samples: Collector[] }) {
  const [open, setOpen] = useState<Collector | null>(null);
  return (
    <article className="panel server-frame" data-frame={server.id}>
      <HostInfo server={server} collector={server.monitor} />
      {samples.map((c) => (
        <div key={c.id} className="frame-card">
          <button type="button" className="button ghost" onClick={() => setOpen(c)}>
            {c.name}
          </button>
          <ContainerReadings values={c.lastValues} />
        </div>
      ))}
      {open && <MonitorDetailDialog id={open.id} name={open.name} onClose={() => setOpen(null)} />}
    </article>
  );
}

export function HostCharts() {
  const servers = useServers();
  const overview = useOverview();
  const hk = useQuery({ queryKey: ["servers", "srv_hk1"], queryFn: () => api.get<ServerDetail>("/api/servers/srv_hk1") });
  const summaries = overview.data?.projects ?? [];
  const names = Object.fromEntries(summaries.map((p) => [p.project.id, p.project.name]));
  const list = servers.data ?? [];
  const cdn = summaries.flatMap((p) => p.resources).find((r) => r.id === "res_sk_cdn");
  return (
    <main className="harness">
      <section className="harness-section" data-section="tiles">
        <h2>服务器</h2>
        <div className="server-tiles">
          {list.map((s) => (
            <ServerTile key={s.id} server={s} names={names} />
          ))}
        </div>
      </section>
      <section className="harness-section" data-section="frames">
        <h2>架构图服务器框</h2>
        <div className="server-tiles">
          {list
            .filter((s) => s.monitor)
            .map((s) => (
              <ServerFrame key={s.id} server={s} samples={s.id === "srv_hk1" ? (hk.data?.samples ?? []) : []} />
            ))}
        </div>
      </section>
      <section className="harness-section two" data-section="monitor">
        <h2>运行监控</h2>
        <div className="panel" data-monitor="host">
          <MonitorDetail id="col_sk_host" />
        </div>
        <div className="panel" data-monitor="container">
          <MonitorDetail id="col_sk_redis" />
        </div>
      </section>
      <section className="harness-section" data-section="usage">
        <h2>资源用量</h2>
        <div className="panel">{cdn && <ResourceUsagePanel projectId="prj_skills" resource={cdn} vendor={vendorLabel(cdn.provider)} />}</div>
      </section>
    </main>
  );
}
