import { Server } from "lucide-react";
import type { Server as ServerRecord } from "../../core/types/server";
import { percentText } from "./number-text";
import { reading, type CollectorLike } from "./readings";
import { DiskBars } from "./DiskBars";
import { TinyMeter } from "./TinyMeter";

export interface HostInfoProps {
  /** The server record (only `name` and `host` are read). */
  server: Partial<Pick<ServerRecord, "name" | "host">> | null | undefined;
  /** Its health collector, when it has one. */
  collector: CollectorLike | null | undefined;
}

const text = (v: unknown) => (typeof v === "string" ? v.trim() : "");

/** The header of a server frame: its name, CPU and memory meters and its disks. */
export function HostInfo({ server, collector }: HostInfoProps) {
  const name = text(server?.name) || text(server?.host) || "服务器";
  const values = collector?.lastValues;
  const memPct = reading(values, "mem_pct");
  return (
    <div className="host-info">
      <div className="host-info-name" title={name}>
        <Server size={14} aria-hidden />
        <span>{name}</span>
      </div>
      {memPct === undefined ? (
        <span className="muted">未采集</span>
      ) : (
        <div className="tiny-stats">
          <TinyMeter name="CPU" value={reading(values, "cpu_pct")} />
          <TinyMeter name="内存" value={memPct} />
          <div className="tiny-meter" data-metric="存储" title={`存储 ${percentText(reading(values, "disk_pct"))}`}>
            <div className="tiny-meter-head">
              <span>存储</span>
              <b>{percentText(reading(values, "disk_pct"))}</b>
            </div>
            <DiskBars collector={collector} />
          </div>
        </div>
      )}
    </div>
  );
}
