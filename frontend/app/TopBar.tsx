import { useQueryClient } from "@tanstack/react-query";
import { RefreshCw, Settings, Sparkles } from "lucide-react";
import { Link } from "react-router-dom";
import { PRODUCT_NAME } from "../core/config";
import type { Connection } from "../core/connections/connection";
import { refreshAll } from "../core/query/refresh";
import { Logo } from "../core/ui/Logo";
import { ThemeToggle } from "../core/ui/ThemeToggle";
import { EnvLink } from "./EnvLink";
import { NewProjectButton } from "./pages/NewProjectButton";

export interface TopBarProps {
  connection: Connection;
  connected: boolean;
  /** The page's main read is fetching: the refresh button spins. */
  fetching: boolean;
  showAgentButton: boolean;
  onProjectPage: boolean;
  onOverview: boolean;
  onOpenAgent: () => void;
}

export function TopBar(props: TopBarProps) {
  const client = useQueryClient();
  const { connection, connected, fetching, showAgentButton, onProjectPage, onOverview, onOpenAgent } = props;
  return (
    <header className="topbar">
      <Link to="/" className="topbar-logo" title={PRODUCT_NAME}>
        <Logo size={35} />
      </Link>
      <Link to="/" className="topbar-product">
        {PRODUCT_NAME}
      </Link>
      <EnvLink connection={connection} connected={connected} />
      <span className="topbar-spacer" />
      <button
        type="button"
        className="icon-button topbar-refresh"
        aria-label="刷新数据"
        title="刷新数据"
        aria-busy={fetching}
        onClick={() => void refreshAll(client)}
      >
        <RefreshCw size={17} className={fetching ? "spin" : undefined} aria-hidden />
      </button>
      <ThemeToggle />
      <Link to="/settings" className="icon-button topbar-settings" aria-label="设置" title="设置">
        <Settings size={17} aria-hidden />
      </Link>
      {showAgentButton && (
        <button type="button" className="button topbar-agent" aria-label={onProjectPage ? "快速提问 · 打开 Agent" : "打开 Agent"} onClick={onOpenAgent}>
          <Sparkles size={16} aria-hidden />
          <span>{onProjectPage ? "快速提问" : "Agent"}</span>
        </button>
      )}
      {onOverview && <NewProjectButton />}
    </header>
  );
}
