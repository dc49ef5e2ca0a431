import { Bell, CheckCheck, CircleAlert, FolderKanban, Terminal, TriangleAlert } from "lucide-react";
import { memo } from "react";
import { Link } from "react-router-dom";
import { timeAgo } from "../core/format";
import { activitySeconds } from "./activity-trend";
import type { ActivityEntry, ActivityIcon, AlertEntry } from "./feed";

const ICONS: Record<ActivityIcon, typeof Bell> = { task: CheckCheck, alert: Bell, action: Terminal, project: FolderKanban };

/** The time-ago of a time that can be read; nothing for one that cannot. */
function Ago({ at }: { at: unknown }) {
  const t = activitySeconds(at);
  return t === undefined ? null : <span className="overview-ago muted">{timeAgo(t)}</span>;
}

function Activity({ entries }: { entries: ActivityEntry[] }) {
  return (
    <section className="panel overview-feed" aria-label="最近动态">
      <header className="overview-panel-head">
        <h2>最近动态</h2>
      </header>
      {entries.length === 0 ? (
        <p className="muted overview-feed-empty">暂无动态</p>
      ) : (
        <ul>
          {entries.map((e) => {
            const Icon = ICONS[e.icon];
            return (
              <li key={e.key}>
                <Link to={e.to} title={e.text}>
                  <Icon size={15} aria-hidden className="overview-feed-icon" />
                  <span className="overview-feed-text">
                    {e.where} · {e.text}
                  </span>
                  <Ago at={e.at} />
                </Link>
              </li>
            );
          })}
        </ul>
      )}
    </section>
  );
}

function Alerts({ entries }: { entries: AlertEntry[] }) {
  return (
    <section className="panel overview-feed" aria-label="近期告警">
      <header className="overview-panel-head">
        <h2>近期告警</h2>
        <Link to="/alerts" className="overview-health-link">
          全部 <span aria-hidden>→</span>
        </Link>
      </header>
      {entries.length === 0 ? (
        <p className="muted overview-feed-empty">暂无未恢复的告警</p>
      ) : (
        <ul>
          {entries.map((a) => (
            <li key={a.key}>
              <Link to="/alerts" title={a.message || undefined}>
                {a.critical ? (
                  <CircleAlert size={15} className="down-text" role="img" aria-label="严重" />
                ) : (
                  <TriangleAlert size={15} className="warn-text" role="img" aria-label={a.severity} />
                )}
                <span className="overview-feed-text">
                  <span className="overview-alert-title">{a.title}</span>
                  <span className="muted">
                    {a.where} · {a.severity}
                  </span>
                </span>
                <Ago at={a.createdAt} />
              </Link>
            </li>
          ))}
        </ul>
      )}
    </section>
  );
}

/** Recent activity and open alerts, side by side. */
export const LowerRow = memo(function LowerRow({ activity, alerts }: { activity: ActivityEntry[]; alerts: AlertEntry[] }) {
  return (
    <div className="overview-lower">
      <Activity entries={activity} />
      <Alerts entries={alerts} />
    </div>
  );
});
