import { PlugZap } from "lucide-react";
import { useCallback, useState, type ReactNode } from "react";
import { useLocation, useNavigate } from "react-router-dom";
import { clientPlatform } from "../bridge/client-bridge";
import { PRODUCT_NAME, REPOSITORIES } from "../config";
import { readConnections, removeConnection, switchTo } from "../connections/connection-store";
import type { Connection } from "../connections/connection";
import { Logo } from "../ui/Logo";
import { ThemeToggle } from "../ui/ThemeToggle";
import { MESSAGES } from "./connect-form";
import { ConnectForm } from "./ConnectForm";
import { Downloads } from "./Downloads";
import { InstallGuide } from "./InstallGuide";
import { SavedServers } from "./SavedServers";
import "./connect.css";

/**
 * Where a server is added by code or by address and key, a saved one entered, or the demo opened.
 * The sample cards beside the form draw with the widgets' charts, so the application hands them in.
 */
export function ConnectPage({ showcase }: { showcase: ReactNode }) {
  const navigate = useNavigate();
  const { search } = useLocation();
  const [saved, setSaved] = useState<Connection[]>(() => readConnections());
  const [initialMessage] = useState(() => (new URLSearchParams(search).get("login") === "failed" ? MESSAGES.loginFailed : ""));

  const onSwitch = useCallback((id: string) => switchTo(id, (path, options) => navigate(path, options)), [navigate]);
  const onRemove = useCallback((c: Connection) => {
    if (!window.confirm(`删除已保存的服务端「${c.name}」？`)) return;
    removeConnection(c.id);
    setSaved(readConnections());
  }, []);

  return (
    <div className="connect-page">
      <div className="connect-dragbar">
        <ThemeToggle className="connect-theme" />
      </div>
      <main className="connect-main">
        <header className="brand">
          <Logo size={40} />
          <span className="brand-name">{PRODUCT_NAME}</span>
          <nav className="brand-links" aria-label="源代码">
            {REPOSITORIES.map((r) => (
              <a key={r.label} href={r.url} target="_blank" rel="noopener noreferrer">
                {r.label}
              </a>
            ))}
          </nav>
        </header>
        <section className="connect-intro" aria-labelledby="connect-heading">
          <h1 id="connect-heading" className="connect-heading">
            项目运行，一目了然。
          </h1>
          <p className="connect-lede">从流量变化到任务告警，滑动查看示例。连接后，直接告诉 Agent 你想看什么。</p>
          {showcase}
          {clientPlatform() !== "ios" && <Downloads />}
          <InstallGuide />
        </section>
        <section className="connect-side" aria-labelledby="connect-title">
          <div className="connect-card panel">
            <p className="connect-kicker">
              <PlugZap size={14} aria-hidden /> 连接服务端
            </p>
            <h2 id="connect-title" className="connect-title">
              连接你的 Tervala
            </h2>
            <ConnectForm initialMessage={initialMessage} onSwitch={onSwitch} />
            <SavedServers connections={saved} onEnter={onSwitch} onRemove={onRemove} />
          </div>
        </section>
      </main>
    </div>
  );
}
