import { diskLabels } from "./disk-labels";
import { percentText, usedOfTotalGb } from "./number-text";
import type { Disk } from "./readings";
import { UsageTrack } from "./UsageTrack";

/** One block per disk: mount, size, use, a track and what the disk holds. */
export function CompactDisks({ disks, projectName }: { disks: readonly Disk[]; projectName: string | undefined }) {
  return (
    <div className="compact-disks">
      {disks.map((d, i) => {
        const size = usedOfTotalGb(d.usedGb, d.totalGb);
        const labels = diskLabels(d, projectName);
        return (
          <div className="compact-disk" key={d.mount + "|" + i}>
            <div className="compact-disk-head">
              <span className="mono">{d.mount}</span>
              {size && <span className="muted">{size}</span>}
              <b>{percentText(d.pct)}</b>
            </div>
            {d.pct !== undefined && <UsageTrack value={d.pct} label={`${d.mount} 使用率`} small />}
            {labels.length > 0 && (
              <div className="disk-labels">
                {labels.map((l) => (
                  <span key={l}>{l}</span>
                ))}
              </div>
            )}
          </div>
        );
      })}
    </div>
  );
}
