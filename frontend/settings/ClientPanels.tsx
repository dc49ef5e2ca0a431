import { Minus, Plus, RefreshCw } from "lucide-react";
import { useSyncExternalStore } from "react";
import { clientPlatform, clientVersion, clientZoom, maxClientZoom, onClientZoomChange, setClientZoom } from "../core/bridge/client-bridge";
import { MIN_ZOOM } from "../core/bridge/zoom";
import { CHECK_REQUEST_EVENT } from "../core/update-dialog";

/** The client's zoom; it follows the bridge, so keyboard zoom shows here too. */
export function ZoomControl() {
  const zoom = useSyncExternalStore(onClientZoomChange, clientZoom);
  const max = maxClientZoom();
  return (
    <div className="zoom-control">
      <button type="button" className="icon-button" aria-label="缩小" title="缩小" disabled={zoom <= MIN_ZOOM} onClick={() => void setClientZoom(zoom - 10)}>
        <Minus size={15} aria-hidden />
      </button>
      <output className="zoom-value" aria-live="polite">
        {zoom}%
      </output>
      <button type="button" className="icon-button" aria-label="放大" title="放大" disabled={zoom >= max} onClick={() => void setClientZoom(zoom + 10)}>
        <Plus size={15} aria-hidden />
      </button>
      <button type="button" className="button small" disabled={zoom === 100} onClick={() => void setClientZoom(100)}>
        恢复 100%
      </button>
    </div>
  );
}

/** The client's own update: TestFlight on iOS, else a check through the update dialog. */
export function ClientUpdate() {
  if (clientPlatform() === "ios") return <p className="muted">请在 TestFlight 中查看和安装新版本。</p>;
  return (
    <div>
      <button type="button" className="button" onClick={() => window.dispatchEvent(new Event(CHECK_REQUEST_EVENT))}>
        <RefreshCw size={14} aria-hidden />
        检查更新
      </button>
    </div>
  );
}

export const clientUpdateDescription = (): string =>
  clientPlatform() === "ios" ? `Tervala ${clientVersion()} · iOS 测试版` : `Tervala ${clientVersion()} · 启动后自动检查新版本`;
