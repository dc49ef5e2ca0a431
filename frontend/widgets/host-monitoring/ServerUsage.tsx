import { HardDrive, MemoryStick } from "lucide-react";
import { CompactDisks } from "./CompactDisks";
import { CpuHistory } from "./CpuHistory";
import { DiskBars } from "./DiskBars";
import { PanelBoundary } from "./PanelBoundary";
import { memoryOfTotal, percentText, storageOfTotal } from "./number-text";
import { disksOf, reading, readingsOf, type CollectorLike } from "./readings";
import { UsageTrack } from "./UsageTrack";

export interface ServerUsageProps {
  /** A server's health collector (a server record's `monitor`, or a history answer). */
  collector: CollectorLike | null | undefined;
  /** Project id → name, for the disks that hold a project's volumes. */
  projectNames?: Readonly<Record<string, string>>;
  /** Compact: per-disk blocks and no CPU history (monitor detail); else disk bars and the CPU history (server tiles). */
  compact?: boolean;
}

/** Memory and storage of a server, its disks and, outside compact mode, its CPU history. */
export function ServerUsage(props: ServerUsageProps) {
  return (
    <PanelBoundary>
      <ServerUsageBody {...props} />
    </PanelBoundary>
  );
}

function ServerUsageBody({ collector, projectNames, compact = false }: ServerUsageProps) {
  const values = readingsOf(collector?.lastValues);
  const memPct = reading(values, "mem_pct");
  const memory = memoryOfTotal(values);
  const storage = storageOfTotal(values);
  const disks = disksOf(collector?.lastData);
  const projectId = typeof collector?.projectId === "string" ? collector.projectId : "";
  const projectName = projectNames && Object.hasOwn(projectNames, projectId) ? projectNames[projectId] : undefined;
  return (
    <div className="server-usage">
      <div className="usage-row">
        <div className="usage-row-head">
          <MemoryStick size={14} aria-hidden />
          <span>
            内存 <b>{percentText(memPct)}</b>
          </span>
          {memory && <span className="usage-row-size">{memory}</span>}
        </div>
        {memPct === undefined ? <p className="muted small">暂无内存采样</p> : <UsageTrack value={memPct} label="内存使用率" />}
      </div>
      <div className="usage-row">
        <div className="usage-row-head">
          <HardDrive size={14} aria-hidden />
          <span>
            总存储 <b>{percentText(reading(values, "disk_pct"))}</b>
          </span>
          {storage && <span className="usage-row-size">{storage}</span>}
        </div>
        {compact && disks.length > 0 ? <CompactDisks disks={disks} projectName={projectName} /> : <DiskBars collector={collector} />}
      </div>
      {!compact && collector && <CpuHistory collector={collector} />}
    </div>
  );
}
