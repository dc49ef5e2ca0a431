import { liveView, type LiveFailure, type LiveReading } from "./live-view";
import "./live-badge.css";
import { useLivePolling, type LiveTarget } from "./use-live-polling";

/** What the last live call gave, drawn: "LIVE", "采样延迟", "定时采集"… and the last run's time. */
export function LiveBadge({ failure, reading }: { failure?: LiveFailure; reading?: LiveReading }) {
  const view = liveView(failure, reading);
  return (
    <span className="project-live" data-live={view.live ? "" : undefined} title={view.title}>
      <span className="live-dot" aria-hidden />
      <span className="live-text">{view.text}</span>
      {view.time ? (
        <time className="live-time" dateTime={view.time.dateTime}>
          {view.time.label}
        </time>
      ) : null}
    </span>
  );
}

/** The live state of a project page (for its range) or a server page, polling while shown. */
export function LiveIndicator(target: LiveTarget) {
  return <LiveBadge {...useLivePolling(target)} />;
}
