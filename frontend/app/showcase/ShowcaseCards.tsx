import { Activity, Bug, Server, Sparkles, TrendingUp, type LucideIcon } from "lucide-react";
import { useMemo, type ReactNode } from "react";
import { Sparkline, TimeChart } from "../../widgets/chart";
import { StatusLamp } from "../../core/ui/status";
import { SAMPLE_EVENTS, SAMPLE_SERVERS, sampleSeries, serverSparkPoints, type ShowcaseCard } from "./showcase-data";

export function TrafficBody({ nowMs }: { nowMs: number }) {
  const series = useMemo(() => sampleSeries(nowMs), [nowMs]);
  return <TimeChart series={series} height={169} unit="次" />;
}

export function LoadBody({ nowMs }: { nowMs: number }) {
  return (
    <ul className="showcase-rows">
      {SAMPLE_SERVERS.map((s) => (
        <li key={s.name} className="showcase-server">
          <StatusLamp status={s.status} />
          <span className="showcase-name mono">{s.name}</span>
          <span className="showcase-spark">
            <Sparkline points={serverSparkPoints(s.series, nowMs)} height={30} color={s.status === "warn" ? "var(--warn)" : undefined} />
          </span>
          <span className={`showcase-load mono${s.status === "warn" ? " warn" : ""}`}>{s.load}%</span>
        </li>
      ))}
    </ul>
  );
}

export function EventsBody() {
  return (
    <ol className="showcase-rows">
      {SAMPLE_EVENTS.map((e) => (
        <li key={e.title} className="showcase-event">
          <StatusLamp status={e.status} />
          <span className="showcase-event-text">
            <span className="showcase-event-title">{e.title}</span>
            <span className="showcase-event-detail">{e.detail}</span>
          </span>
          <time className="showcase-time mono">{e.time}</time>
        </li>
      ))}
    </ol>
  );
}

const ICONS: readonly LucideIcon[] = [TrendingUp, Server, Bug];

export function CardFrame({ card, index, children }: { card: ShowcaseCard; index: number; children: ReactNode }) {
  const Icon = ICONS[index] ?? Activity;
  return (
    <>
      <header className="showcase-head">
        <span className="showcase-icon">
          <Icon size={16} aria-hidden />
        </span>
        <h3>{card.title}</h3>
        <span className="showcase-badge">演示数据</span>
      </header>
      <div className="showcase-body">{children}</div>
      <footer className="showcase-foot">
        <Sparkles size={15} aria-hidden />
        <span>“{card.instruction}”</span>
      </footer>
    </>
  );
}
