import { Server } from "lucide-react";
import { memo } from "react";
import { statusLabel, timeAgo } from "../../core/format";
import { StatusLamp } from "../../core/ui";
import type { StatusServer } from "./answer";
import { lampStatus } from "./lamp";
import { meterFill, numberText } from "./numbers";

function Meter({ label, value, note }: { label: string; value: number | null; note: string }) {
  return (
    <div className="sb-meter">
      <div className="sb-meter-row">
        <span>{label}</span>
        <strong>{value === null ? "—" : numberText(value) + "%"}</strong>
      </div>
      <div className="sb-meter-bar" role="meter" aria-label={label} aria-valuemin={0} aria-valuemax={100} aria-valuenow={meterFill(value)}>
        <span style={{ width: `${meterFill(value)}%` }} />
      </div>
      <div className="muted sb-meter-note">{note}</div>
    </div>
  );
}

/** A server's vitals: CPU, memory and disk with their totals. */
export const ServerBox = memo(function ServerBox({ server, now }: { server: StatusServer; now: number }) {
  const m = server.monitor;
  const since = m.lastRun === null ? "暂无采样" : timeAgo(m.lastRun, now);
  const memNote = m.memTotal !== null ? `${m.memUsed === null ? "—" : numberText(m.memUsed)} / ${numberText(m.memTotal)} MB` : since;
  const diskNote = m.diskTotal !== null ? `共 ${numberText(m.diskTotal)} GB` : since;
  return (
    <article className="sb-server" aria-label={server.name || undefined}>
      <header className="sb-server-head">
        <Server size={16} aria-hidden />
        <strong>{server.name}</strong>
        {server.host && <span className="muted mono">{server.host}</span>}
        <span className="sb-server-status">
          <StatusLamp status={lampStatus(server.status)} />
          {statusLabel(server.status) || "未知"}
        </span>
      </header>
      <Meter label="CPU" value={m.cpu} note={since} />
      <Meter label="内存" value={m.mem} note={memNote} />
      <Meter label="磁盘" value={m.disk} note={diskNote} />
    </article>
  );
});
