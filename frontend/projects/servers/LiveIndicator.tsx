import { isLiveNow, liveClock, liveText, liveTitle } from "./live-state";
import type { ServerLive } from "./use-server-live";

/** The live state of the server page: "LIVE", "采样延迟", "定时采集" and the time of the last run. */
export function LiveIndicator({ failure, live }: ServerLive) {
  const text = liveText(failure, live);
  return (
    <span className="project-live" data-live={isLiveNow(failure, live) ? "" : undefined} title={liveTitle(failure, live)}>
      <span className="live-dot" aria-hidden />
      <span className="live-text">{text}</span>
      {!failure && live && live.total > 0 && <time className="live-time">5s {liveClock(live)}</time>}
    </span>
  );
}
