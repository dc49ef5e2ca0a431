import { useQuery } from "@tanstack/react-query";
import { api } from "../../core/api";
import { ListSkeleton, Modal, StatusLamp } from "../../core/ui";
import { readDiscovery, type Discovery } from "./discovery";
import { serverPath } from "./server-actions";

export interface DiscoveryDialogProps {
  id: string;
  /** The server's shown name (the host when it has none). */
  name: string;
  onClose: () => void;
}

/** Discovers what runs on the server each time it opens: facts, containers, disks. */
export function DiscoveryDialog({ id, name, onClose }: DiscoveryDialogProps) {
  const discovery = useQuery({
    queryKey: ["server-discovery", id],
    queryFn: async () => readDiscovery(await api.post(serverPath(id) + "/discover", {})),
    gcTime: 0,
    staleTime: Infinity,
    retry: false,
    refetchOnWindowFocus: false,
  });
  return (
    <Modal title={"探查 " + name} onClose={onClose} wide>
      {discovery.isPending ? (
        <ListSkeleton rows={4} />
      ) : discovery.isError ? (
        <p className="notice error">{discovery.error.message}</p>
      ) : (
        <DiscoveryResult result={discovery.data} name={name} />
      )}
    </Modal>
  );
}

export function DiscoveryResult({ result, name }: { result: Discovery; name: string }) {
  const { facts, containers, dockerNote, disks } = result;
  return (
    <div className="discovery">
      {facts.length > 0 && (
        <dl className="discovery-facts">
          {facts.map(([key, value]) => (
            <div key={key}>
              <dt>{key}</dt>
              <dd className="mono">{value}</dd>
            </div>
          ))}
        </dl>
      )}
      <h3 className="eyebrow">Docker 容器 · {containers.length}</h3>
      {containers.length === 0 ? (
        <p className="muted">{dockerNote || "没有发现容器"}</p>
      ) : (
        <div className="discovery-table">
          <table>
            <thead>
              <tr>
                <th scope="col">名称</th>
                <th scope="col">镜像</th>
                <th scope="col">状态</th>
                <th scope="col">端口</th>
              </tr>
            </thead>
            <tbody>
              {containers.map((c, i) => (
                <tr key={i}>
                  <td className="mono">{c.name}</td>
                  <td className="mono">{c.image}</td>
                  <td>
                    <span className="discovery-state">
                      <StatusLamp status={c.state === "running" ? "ok" : "down"} />
                      {c.status}
                    </span>
                  </td>
                  <td className="mono">{c.ports}</td>
                </tr>
              ))}
            </tbody>
          </table>
        </div>
      )}
      {disks.length > 0 && (
        <>
          <h3 className="eyebrow">磁盘</h3>
          <pre className="discovery-disks">{disks.join("\n")}</pre>
        </>
      )}
      <p className="discovery-hint">要把某个容器关联到项目并持续监控，打开 Agent 说“把 {name} 上的 xxx 容器加到项目 YYY”。</p>
    </div>
  );
}
