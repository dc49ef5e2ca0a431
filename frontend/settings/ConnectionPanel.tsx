import { KeyRound, LogOut } from "lucide-react";
import { useQueryClient } from "@tanstack/react-query";
import { useNavigate } from "react-router-dom";
import { isDemo, switchTo, type Connection } from "../core/connections";
import { toast } from "../core/toast/notify";
import type { SettingsView } from "./read-settings";
import { ROTATE_QUESTION, rotateKey } from "./rotate-key";

/** The active connection: its facts, the way out, and a new connection key. */
export function ConnectionPanel({ connection, settings }: { connection: Connection; settings: SettingsView | undefined }) {
  const navigate = useNavigate();
  const client = useQueryClient();
  const demo = isDemo(connection);

  async function rotate() {
    if (!window.confirm(ROTATE_QUESTION)) return;
    try {
      await rotateKey(connection);
      toast("密钥已更新，本设备已自动切换");
    } catch (err) {
      toast((err as Error).message, "error");
    }
  }

  return (
    <div className="connection-panel">
      <dl className="settings-facts">
        <dt>名称</dt>
        <dd>{connection.name || "—"}</dd>
        <dt>地址</dt>
        <dd className="mono">{demo ? "演示数据（浏览器内）" : connection.url}</dd>
        <dt>服务端版本</dt>
        <dd className="mono">{settings?.version || "—"}</dd>
      </dl>
      <div className="settings-actions">
        <button type="button" className="button" onClick={() => switchTo(null, navigate, client)}>
          <LogOut size={14} aria-hidden />
          切换 / 断开
        </button>
        {!demo && (
          <button type="button" className="button danger" onClick={() => void rotate()}>
            <KeyRound size={14} aria-hidden />
            重新生成连接密钥
          </button>
        )}
      </div>
    </div>
  );
}
