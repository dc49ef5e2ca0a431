import { LoaderCircle, RefreshCw } from "lucide-react";
import { DOWNLOAD_SERVER } from "../core/config";
import { copyText } from "../core/ui";
import type { SettingsView } from "./read-settings";
import { busyLine } from "./upgrade-state";
import { useUpgrade } from "./use-upgrade";

export const UPGRADE_COMMAND = `curl -fsSL ${DOWNLOAD_SERVER}/upgrade.sh | sudo bash`;

export interface UpgradeBoxProps {
  connectionId: string;
  demo: boolean;
  settings: SettingsView | undefined;
}

/** The server's version and its one-click upgrade, followed through the restart. */
export function UpgradeBox({ connectionId, demo, settings }: UpgradeBoxProps) {
  const upgrade = useUpgrade(connectionId, settings?.updateAPI === true);
  if (!settings) return <p className="muted">读取版本中…</p>;
  const { status, busy, failed, done, query } = upgrade;
  const current = status?.current || settings.version;
  const error = upgrade.error || (query.isError ? query.error.message : "");

  return (
    <div className="upgrade-box">
      <div className="upgrade-row">
        <span>
          当前版本{"\u3000"}
          <code>{current || "—"}</code>
        </span>
        {demo && <span className="muted">演示，不更新真实服务器</span>}
        {settings.updateAPI && !busy && (
          <button type="button" className="button small" onClick={upgrade.check}>
            <RefreshCw size={13} className={query.isFetching ? "spin" : undefined} aria-hidden />
            检查更新
          </button>
        )}
      </div>
      {settings.updateAPI && busy && (
        <p className="upgrade-row" role="status">
          <LoaderCircle size={15} className="spin" aria-hidden />
          {busyLine(query.isError, status)}
        </p>
      )}
      {settings.updateAPI && !busy && (
        <>
          {status?.reason && <p className="muted">{status.reason}</p>}
          {failed && status?.message && <p className="upgrade-error">{status.message}</p>}
          {done && (
            <div className="upgrade-row">
              {status?.message && <span>{status.message}</span>}
              <button type="button" className="button small" onClick={() => window.location.reload()}>
                刷新客户端
              </button>
            </div>
          )}
          {status?.available && status.latest ? (
            <div className="upgrade-offer">
              <p>
                新版本{"\u3000"}
                <code>{status.latest}</code>
              </p>
              <p className="muted">升级会短暂重启服务并中断当前 Agent 任务，保留原配置和数据。</p>
              <div>
                <button type="button" className="button primary" onClick={() => void upgrade.start()}>
                  一键升级
                </button>
              </div>
            </div>
          ) : (
            status?.latest && !done && !failed && <p className="muted">当前已是最新版本</p>
          )}
          {error && (
            <p className="upgrade-error" role="alert">
              {error}
            </p>
          )}
        </>
      )}
      {!settings.updateAPI && (
        <div className="upgrade-offer">
          <p className="muted">此版本尚无升级接口，聊天可照常使用。首次在服务器终端执行下面一行，之后可在这里直接升级。</p>
          <code className="upgrade-command">{UPGRADE_COMMAND}</code>
          <div>
            <button type="button" className="button small" onClick={() => void copyText(UPGRADE_COMMAND)}>
              复制命令
            </button>
          </div>
        </div>
      )}
    </div>
  );
}
