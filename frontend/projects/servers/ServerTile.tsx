import { Activity, Cpu, HardDrive, KeyRound, LockKeyhole, Monitor, Package, Radar, RotateCcw, Trash2 } from "lucide-react";
import { useState, type ReactNode } from "react";
import { Link } from "react-router-dom";
import { timeAgo } from "../../core/format";
import { StatusLamp, StatusPill } from "../../core/ui";
import { MonitorDetailDialog, ServerUsage, type CollectorLike } from "../../widgets/host-monitoring";
import { DiscoveryDialog } from "./DiscoveryDialog";
import { LinkedCollectors } from "./LinkedCollectors";
import { MonitorDialog } from "./MonitorDialog";
import { deleteServer, resetHostKey } from "./server-actions";
import { addressText, factChips, isLocal, serverTitle, type ChipKind } from "./server-facts";
import type { ServerView } from "./server-view";

const CHIP_ICONS: Record<ChipKind, ReactNode> = {
  os: <Monitor size={13} aria-hidden />,
  cpus: <Cpu size={13} aria-hidden />,
  memory: <HardDrive size={13} aria-hidden />,
  containers: <Package size={13} aria-hidden />,
  key: <KeyRound size={13} aria-hidden />,
  password: <LockKeyhole size={13} aria-hidden />,
};

export const serverLink = (id: string) => "/servers/" + encodeURIComponent(id);
export const projectLink = (id: string) => "/projects/" + encodeURIComponent(id);

export interface ServerTileProps {
  server: ServerView;
  /** Project id → name, from the overview. */
  projectNames: Readonly<Record<string, string>>;
}

/** One server of the inventory: health, facts, linked collectors and projects, and its actions. */
export function ServerTile({ server, projectNames }: ServerTileProps) {
  const [dialog, setDialog] = useState<"discover" | "monitor" | null>(null);
  const [docker, setDocker] = useState<{ id: string; name: string } | null>(null);
  const title = serverTitle(server);
  const local = isLocal(server);
  const address = addressText(server);

  return (
    <article className="panel server-tile" aria-label={title}>
      <header className="server-tile-head">
        <StatusLamp status={server.status} large />
        <div className="server-tile-id">
          <Link className="server-tile-name" to={serverLink(server.id)} title={title}>
            {title}
          </Link>
          {address && <span className={local ? "server-tile-address" : "server-tile-address mono"}>{address}</span>}
        </div>
        <StatusPill status={server.status} />
        <Link className="button small" to={serverLink(server.id)} aria-label={"详情 · " + title}>
          详情
        </Link>
      </header>

      {server.monitor && <ServerUsage collector={server.monitor as CollectorLike} projectNames={projectNames} />}

      <ul className="fact-chips" aria-label="服务器信息">
        {factChips(server).map((chip) => (
          <li key={chip.kind} className="chip" data-kind={chip.kind}>
            {CHIP_ICONS[chip.kind]}
            {chip.text}
          </li>
        ))}
      </ul>

      {server.lastError && <p className="notice error">{server.lastError}</p>}

      <LinkedCollectors collectors={server.collectors} onOpen={(c) => setDocker({ id: c.id, name: c.name || c.id })} />

      {server.projectIds.length > 0 && (
        <div className="server-projects">
          <span className="server-projects-label">关联项目</span>
          {server.projectIds.map((id) => (
            <Link key={id} className="chip" to={projectLink(id)}>
              {projectNames[id] || id}
            </Link>
          ))}
        </div>
      )}

      <p className="server-seen">最后在线 {timeAgo(server.lastSeen)}</p>

      <div className="server-actions">
        <button type="button" className="button small" onClick={() => setDialog("discover")}>
          <Radar size={14} aria-hidden />
          探查
        </button>
        <button type="button" className="button small" onClick={() => setDialog("monitor")}>
          <Activity size={14} aria-hidden />
          监控到项目
        </button>
        {!local && (
          <>
            <button type="button" className="button small" onClick={() => void resetHostKey(server.id)}>
              <RotateCcw size={14} aria-hidden />
              重置主机密钥
            </button>
            <button type="button" className="icon-button danger" aria-label="删除服务器" title="删除服务器" onClick={() => void deleteServer(server)}>
              <Trash2 size={15} aria-hidden />
            </button>
          </>
        )}
      </div>

      {dialog === "discover" && <DiscoveryDialog id={server.id} name={title} onClose={() => setDialog(null)} />}
      {dialog === "monitor" && <MonitorDialog id={server.id} name={title} projectIds={server.projectIds} onClose={() => setDialog(null)} />}
      {docker && <MonitorDetailDialog id={docker.id} name={docker.name} onClose={() => setDocker(null)} />}
    </article>
  );
}
