import { Maximize2, Minimize2 } from "lucide-react";
import { useEffect, useState } from "react";
import { toast } from "../../core/toast/notify";

/** Full screen for the whole page, following the page's own changes; absent where the page cannot go full screen. */
export function FullscreenButton() {
  const [full, setFull] = useState(() => document.fullscreenElement != null);
  useEffect(() => {
    const follow = () => setFull(document.fullscreenElement != null);
    document.addEventListener("fullscreenchange", follow);
    return () => document.removeEventListener("fullscreenchange", follow);
  }, []);
  if (!document.fullscreenEnabled) return null;
  const label = full ? "退出全屏" : "全屏";
  const toggle = async () => {
    try {
      if (document.fullscreenElement) await document.exitFullscreen();
      else await document.documentElement.requestFullscreen();
    } catch {
      toast("当前环境不支持全屏", "error");
    }
  };
  return (
    <button type="button" className="button ghost health-fullscreen" title={label} aria-label={label} onClick={() => void toggle()}>
      {full ? <Minimize2 size={16} aria-hidden /> : <Maximize2 size={16} aria-hidden />}
    </button>
  );
}
