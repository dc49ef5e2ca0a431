import { Bot, HardDrive, Plus, ServerOff } from "lucide-react";
import { useMemo, useState } from "react";
import { Link } from "react-router-dom";
import { useOverview, useServers } from "../../core/query";
import { EmptyState, PanelBoundary, ServerListSkeleton } from "../../core/ui";
import { usePaletteIntent } from "../../core/palette/intent";
import { AddServerDialog } from "./AddServerDialog";
import { projectChoices, projectNameMap } from "./monitor-choice";
import { readServers } from "./server-view";
import { ServerTile } from "./ServerTile";
import "./servers.css";

/** The server inventory: every machine the Tervala server reaches, with discovery and monitoring. */
export default function ServersPage() {
  const servers = useServers();
  const overview = useOverview();
  const [adding, setAdding] = useState(false);
  usePaletteIntent("add-server", () => setAdding(true));
  const names = useMemo(() => projectNameMap(projectChoices(overview.data)), [overview.data]);
  const list = useMemo(() => readServers(servers.data), [servers.data]);

  let body;
  if (servers.isPending) body = <ServerListSkeleton />;
  else if (servers.isError) body = <p className="notice error">{servers.error.message}</p>;
  else if (list.length === 0) {
    body = (
      <div className="panel">
        <EmptyState icon={ServerOff} title="还没有服务器" text="添加服务器后，Agent 可以 SSH 上去查看容器、日志，配置健康采集。" />
      </div>
    );
  } else {
    body = (
      <div className="server-tiles">
        {list.map((server) => (
          <PanelBoundary key={server.id}>
            <ServerTile server={server} projectNames={names} />
          </PanelBoundary>
        ))}
      </div>
    );
  }

  return (
    <div className="page servers-page">
      <header className="page-heading">
        <div>
          <p className="eyebrow">
            <HardDrive size={14} aria-hidden />
            基础设施
          </p>
          <h1 className="page-title">服务器</h1>
        </div>
        <div className="servers-head-actions">
          <button type="button" className="button" onClick={() => setAdding(true)}>
            <Plus size={15} aria-hidden />
            添加服务器
          </button>
          <Link className="button primary" to="/agent">
            <Bot size={15} aria-hidden />让 Agent 接入
          </Link>
        </div>
      </header>
      {body}
      {adding && <AddServerDialog onClose={() => setAdding(false)} />}
    </div>
  );
}
