import { percentText, readingOf } from "./number-text";
import { disksOf, reading, type CollectorLike } from "./readings";
import { UsageTrack } from "./UsageTrack";

export interface DiskBarsProps {
  collector: CollectorLike | null | undefined;
}

/** One small track per disk; without disks one track of the total storage; else nothing. */
export function DiskBars({ collector }: DiskBarsProps) {
  const disks = disksOf(collector?.lastData).filter((d) => d.pct !== undefined);
  if (disks.length > 0) {
    return (
      <div className="disk-bars">
        {disks.map((d, i) => (
          <UsageTrack
            key={d.mount + "|" + i}
            value={d.pct}
            label={`${d.mount} 使用率`}
            title={[d.device, d.mount, percentText(d.pct)].filter(Boolean).join(" · ")}
            small
          />
        ))}
      </div>
    );
  }
  const total = reading(collector?.lastValues, "disk_pct");
  if (readingOf(total) === undefined) return null;
  return (
    <div className="disk-bars">
      <UsageTrack value={total} label="总存储使用率" small />
    </div>
  );
}
