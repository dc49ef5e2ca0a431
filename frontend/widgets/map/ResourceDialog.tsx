import { useState } from "react";
import { api } from "../../core/api";
import { addressWithoutSecrets, repositoryAddress, statusLabel, timeAgo, vendorLabel } from "../../core/format";
import { refresh, useServers } from "../../core/query";
import { toast } from "../../core/toast/notify";
import type { CollectorSummary } from "../../core/types/collector";
import type { RepositoryLink } from "../../core/types/repository";
import type { Resource } from "../../core/types/resource";
import type { Server } from "../../core/types/server";
import { StatusLamp, Modal } from "../../core/ui";
import type { MapGraph } from "./graph";
import { cardLabel } from "./hosts";
import { MonitorDetail, ResourceUsagePanel } from "../host-monitoring";
import { metaText } from "./normalise";
import { isFrontKind } from "./storage-match";

export interface ResourceDialogProps {
  resource: Resource;
  graph: MapGraph;
  collectors: readonly CollectorSummary[];
  repositories: readonly RepositoryLink[];
  servers: readonly Server[];
  projectId?: string;
  onClose: () => void;
}

const CHANGED = ["project", "overview", "servers"];

function Fact({ caption, children }: { caption: string; children: React.ReactNode }) {
  return (
    <div className="arch-fact">
      <span className="arch-fact-caption">{caption}</span>
      <span className="arch-fact-value">{children}</span>
    </div>
  );
}

interface ServerChoiceProps {
  resource: Resource;
  /** The map's servers, named while the servers query loads. */
  known: readonly Server[];
  busy: boolean;
  onRun: (serverId: string) => void;
}

function ServerChoice({ resource, known: mapServers, busy, onRun }: ServerChoiceProps) {
  const servers = useServers();
  const [choice, setChoice] = useState(resource.serverId);
  const list = Array.isArray(servers.data) ? servers.data : mapServers;
  const known = list.some((s) => s?.id === resource.serverId);
  return (
    <section className="arch-server">
      <span className="arch-fact-caption">所属服务器{resource.projectIds.length > 1 ? " · 同步到共享此资源的所有项目" : ""}</span>
      <div className="arch-server-row">
        <select className="select" aria-label="所属服务器" value={choice} onChange={(e) => setChoice(e.target.value)}>
          <option value="">未指定</option>
          {resource.serverId !== "" && !known && <option value={resource.serverId}>{resource.serverId}</option>}
          {list.map((s) => (
            <option key={s.id} value={s.id}>
              {s.name || s.host}
            </option>
          ))}
        </select>
        <button type="button" className="button primary" disabled={busy || choice === resource.serverId} onClick={() => onRun(choice)}>
          保存
        </button>
      </div>
    </section>
  );
}

/** The detail of one resource: its usage and monitor, its server, and its facts and links. */
export function ResourceDialog({ resource: r, graph, collectors, repositories, servers, projectId, onClose }: ResourceDialogProps) {
  const [busy, setBusy] = useState(false);
  const own = collectors.filter((c) => c?.resourceId === r.id);
  const monitor = own.find((c) => c.type === "docker" || c.type === "server");
  const canMonitor = r.container !== "" && r.serverId !== "" && projectId !== undefined && !own.some((c) => c.type === "docker");
  const nameOf = (id: string) => {
    const node = graph.nodes.get(id);
    return node ? node.name || cardLabel(node) : id;
  };

  const run = async (send: () => Promise<unknown>) => {
    setBusy(true);
    try {
      await send();
      void refresh(CHANGED);
      onClose();
    } catch (error) {
      toast(error instanceof Error ? error.message : String(error), "error");
      setBusy(false);
    }
  };
  const saveServer = (serverId: string) => run(() => api.patch(`/api/resources/${encodeURIComponent(r.id)}`, { serverId }));
  const collect = () => run(() => api.post(`/api/projects/${encodeURIComponent(projectId ?? "")}/resources/${encodeURIComponent(r.id)}/monitor`, {}));

  const source = metaText(r, "source");
  const links = graph.edges.filter((e) => e.from === r.id || e.to === r.id);
  const repos = repositories.filter((l) => l?.resourceId === r.id && (projectId === undefined || l.projectId === projectId));

  return (
    <Modal title={r.name || cardLabel(r)} onClose={onClose} wide={projectId !== undefined || monitor !== undefined}>
      <div className="arch-info">
        {projectId !== undefined && <ResourceUsagePanel projectId={projectId} resource={r} vendor={vendorLabel(r.provider)} compact={monitor !== undefined} />}
        {monitor && <MonitorDetail id={monitor.id} />}
        {!isFrontKind(r.kind) && <ServerChoice resource={r} known={servers} busy={busy} onRun={saveServer} />}
        {canMonitor && (
          <button type="button" className="button" disabled={busy} onClick={collect}>
            采集容器 CPU 和内存
          </button>
        )}
        <div className="arch-facts">
          {r.endpoint !== "" && <Fact caption="地址">{addressWithoutSecrets(r.endpoint)}</Fact>}
          {r.container !== "" && <Fact caption="容器">{r.container}</Fact>}
          {source !== "" && <Fact caption="回源">{source}</Fact>}
          {links.map((e, i) => (
            <Fact key={`l${i}`} caption={e.label || "依赖"}>
              {nameOf(e.to)} → {nameOf(e.from)}
            </Fact>
          ))}
          {repos.map((link, i) => {
            const { web: url, text } = repositoryAddress(link.url);
            return (
              <Fact key={`r${i}`} caption="仓库">
                {url ? (
                  <a href={url} target="_blank" rel="noopener noreferrer">
                    {link.name || url}
                  </a>
                ) : (
                  <span className="mono">{[link.name, text].filter(Boolean).join(" · ")}</span>
                )}
              </Fact>
            );
          })}
          {own.map((c) => (
            <Fact key={c.id} caption="采集">
              <StatusLamp status={c.status} /> {c.name} · {timeAgo(c.lastRun)} {c.message || statusLabel(c.status)}
            </Fact>
          ))}
        </div>
      </div>
    </Modal>
  );
}
