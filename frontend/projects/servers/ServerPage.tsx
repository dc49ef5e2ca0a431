import { useQuery } from "@tanstack/react-query";
import { Activity, ArrowLeft } from "lucide-react";
import { useMemo, useState } from "react";
import { Link, useParams } from "react-router-dom";
import { api } from "../../core/api";
import { PanelBoundary, ServerDetailSkeleton, StatusPill } from "../../core/ui";
import { LiveBadge, liveKeys, useLivePolling } from "../detail";
import { MonitorDetail } from "../../widgets/host-monitoring";
import { MonitorDialog } from "./MonitorDialog";
import { readServerDetail } from "./read-detail";
import { serverPath } from "./server-actions";
import { headLine, serverTitle } from "./server-facts";
import { ServerArchitecture } from "./ServerArchitecture";
import { ServerProjects } from "./ServerProjects";
import "./servers.css";

const BACK = (
  <Link className="back-link" to="/servers">
    <ArrowLeft size={15} aria-hidden />
    服务器
  </Link>
);

/** One server: its facts, the architecture of what runs on it, its projects and its monitoring. */
export default function ServerPage() {
  const { id = "" } = useParams();
  return <ServerPageBody key={id} id={id} />;
}

function ServerPageBody({ id }: { id: string }) {
  const live = useLivePolling({ scope: "server", id });
  const polledLive = live.reading !== undefined && live.failure === undefined;
  const [monitoring, setMonitoring] = useState(false);
  const detail = useQuery({
    queryKey: liveKeys({ scope: "server", id }).data,
    queryFn: () => api.get(serverPath(id)),
    // Live polling refreshes the answer every 5 s; the page's own refetch waits meanwhile.
    refetchInterval: polledLive ? false : 30_000,
  });
  const view = useMemo(() => readServerDetail(detail.data), [detail.data]);

  if (detail.isPending) return <ServerDetailSkeleton />;
  if (!view) {
    return (
      <div className="page host-page">
        <div className="host-top">{BACK}</div>
        <button type="button" className="button" onClick={() => void detail.refetch()}>
          服务器详情读取失败，重试
        </button>
      </div>
    );
  }

  const { server, projects, samples } = view;
  const title = serverTitle(server);
  return (
    <div className="page host-page">
      <div className="host-top">
        {BACK}
        <LiveBadge {...live} />
      </div>
      <header className="host-head">
        <div className="host-title">
          <h1 className="page-title">{title}</h1>
          <StatusPill status={server.status} />
        </div>
        <p className="host-facts">{headLine(server)}</p>
        {!server.monitor && (
          <button type="button" className="button" onClick={() => setMonitoring(true)}>
            <Activity size={15} aria-hidden />
            添加健康采集
          </button>
        )}
      </header>
      {server.lastError && <p className="notice error">{server.lastError}</p>}
      <PanelBoundary resetKey={detail.data}>
        <ServerArchitecture serverId={server.id} projects={projects} samples={samples} />
      </PanelBoundary>
      <ServerProjects projects={projects} />
      <section className="panel host-section host-health" aria-labelledby="host-health-title">
        <div className="host-section-head">
          <h2 id="host-health-title">
            <Activity size={16} aria-hidden />
            运行监控
          </h2>
        </div>
        {server.monitor ? <MonitorDetail id={server.monitor.id} /> : <p className="muted">添加服务器健康采集后可查看资源用量、历史曲线和采集日志。</p>}
      </section>
      {monitoring && <MonitorDialog id={server.id} name={title} projectIds={server.projectIds} onClose={() => setMonitoring(false)} />}
    </div>
  );
}
