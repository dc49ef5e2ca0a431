import { ChevronDown } from "lucide-react";
import { Link } from "react-router-dom";
import { PRODUCT_NAME } from "../core/config";
import type { Connection } from "../core/connections/connection";
import { StatusLamp } from "../core/ui/status";

/** Which server the frame shows and whether its live stream is up; leads to the connect page. */
export function envLinkState(connection: Connection, connected: boolean) {
  if (connection.kind === "demo") return { lamp: "ok", label: "演示模式", title: "演示数据不保存，点击切换连接" };
  return connected ? { lamp: "ok", label: connection.name || "已连接", title: connection.url } : { lamp: "warn", label: "正在重连", title: connection.url };
}

export function EnvLink({ connection, connected }: { connection: Connection; connected: boolean }) {
  const { lamp, label, title } = envLinkState(connection, connected);
  return (
    <Link to="/connect" className="env-link" title={title}>
      <StatusLamp status={lamp} />
      <span className="env-text">
        <span className="env-product">{PRODUCT_NAME}</span>
        <span className="env-label">{label}</span>
      </span>
      <ChevronDown size={14} className="env-chevron" aria-hidden />
    </Link>
  );
}
