import { ChevronRight, Server } from "lucide-react";
import { memo } from "react";
import { Link } from "react-router-dom";
import { isRecord } from "../../core/types/loose";
import { StatusLamp, StatusPill } from "../../core/ui";
import { freshness, hostMeters, hostTitles, rateText } from "./host-card";
import type { LiveLabel } from "./live-label";

export interface HostCardProps {
  id: string;
  /** The live answer's server record, else the list's. */
  server: unknown;
  label: LiveLabel;
  now: number;
}

/** One server of the wall: its state, its meters and its network rates; a link to its page. */
export const HostCard = memo(function HostCard({ id, server, label, now }: HostCardProps) {
  const s = isRecord(server) ? server : {};
  const monitor = isRecord(s.monitor) ? s.monitor : undefined;
  const values = monitor && isRecord(monitor.lastValues) ? monitor.lastValues : undefined;
  const { name, system } = hostTitles(server);
  const fresh = freshness(label, monitor, now);
  const meters = hostMeters(values);
  return (
    <Link className="host-card" to={"/servers/" + encodeURIComponent(id)}>
      <span className="host-card-head">
        <Server size={15} aria-hidden />
        <span className="host-card-name">{name}</span>
        <StatusPill status={typeof s.status === "string" ? s.status : "unknown"} />
        <ChevronRight size={15} aria-hidden className="host-card-arrow" />
      </span>
      <span className="host-card-line">
        <span className="host-card-os">{system}</span>
        <span className="host-card-fresh" data-live={fresh.live ? "" : undefined}>
          {fresh.live && <StatusLamp status="ok" />}
          {fresh.text}
        </span>
      </span>
      {meters && (
        <span className="host-card-meters">
          {meters.map((m) => (
            <span key={m.name} className="host-card-meter" title={m.title}>
              <span className="host-card-meter-head">
                <span>{m.name}</span>
                <b>{m.value}</b>
              </span>
              <span className="host-card-track" aria-hidden>
                {m.bar !== null && <span style={{ width: `${m.bar}%`, background: m.color }} />}
              </span>
            </span>
          ))}
        </span>
      )}
      <span className="host-card-foot">
        <span>入站 {rateText(values?.net_rx_kbps)}</span>
        <span>出站 {rateText(values?.net_tx_kbps)}</span>
      </span>
    </Link>
  );
});
