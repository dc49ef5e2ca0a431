import { useEffect, useState, useSyncExternalStore } from "react";
import { clientPlatform } from "../core/bridge/client-bridge";
import { detectClient } from "../core/bridge/client-detect";
import { desktopRefused, onDesktopRefusedChange, readNotifySetting, setDesktopRefused, writeNotifySetting } from "../core/desktop-notify";
import { Toggle } from "../core/ui";

const browserApi = (): typeof Notification | undefined => (typeof Notification === "undefined" ? undefined : Notification);

/**
 * The "桌面通知" switch of this connection: on by default in the desktop client, which also
 * says when the desktop has no notification service; in a browser off until switched on, which
 * asks the browser's permission.
 */
export function DesktopNotifyPanel({ connectionId }: { connectionId: string }) {
  const inDesktop = clientPlatform() === "desktop";
  const [on, setOn] = useState(() => readNotifySetting(connectionId, inDesktop));
  const [blocked, setBlocked] = useState(false);
  const refused = useSyncExternalStore(onDesktopRefusedChange, desktopRefused);
  const api = browserApi();

  useEffect(() => setOn(readNotifySetting(connectionId, inDesktop)), [connectionId, inDesktop]);
  useEffect(() => {
    const host = inDesktop ? detectClient(window)?.host : undefined;
    if (!host) return;
    host.call("Client.CanNotify").then(
      (answer) => setDesktopRefused(answer !== true),
      () => setDesktopRefused(true),
    );
  }, [inDesktop]);

  async function change(next: boolean) {
    setBlocked(false);
    if (next && !inDesktop) {
      const permission = api ? await api.requestPermission() : "denied";
      if (permission !== "granted") {
        setBlocked(true);
        return;
      }
    }
    writeNotifySetting(connectionId, next);
    setOn(next);
  }

  if (!inDesktop && !api) return <p className="muted">此浏览器不支持桌面通知。</p>;
  return (
    <div className="desktop-notify">
      <Toggle on={on} onChange={(next) => void change(next)} label="桌面通知" />
      {blocked && (
        <p className="notice error" role="alert">
          浏览器未允许通知，请在浏览器的网站设置中允许后再打开。
        </p>
      )}
      {inDesktop && on && refused === true && <p className="notice">系统没有可用的通知服务，告警只在窗口内提示。</p>}
    </div>
  );
}
