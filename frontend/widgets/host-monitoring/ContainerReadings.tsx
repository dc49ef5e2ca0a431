import { containerMemoryText } from "./number-text";
import { reading } from "./readings";
import { TinyMeter } from "./TinyMeter";

export interface ContainerReadingsProps {
  /** A docker collector's `lastValues` (`cpu_pct`, `mem_pct`, `mem_mb`); any shape is accepted. */
  values: unknown;
}

/** CPU and memory meters of a container, or "未采集" before its first reading. */
export function ContainerReadings({ values }: ContainerReadingsProps) {
  const cpu = reading(values, "cpu_pct");
  const memPct = reading(values, "mem_pct");
  const memMb = reading(values, "mem_mb");
  if (cpu === undefined && memPct === undefined && memMb === undefined) return <span className="muted">未采集</span>;
  return (
    <div className="tiny-stats">
      <TinyMeter name="CPU" value={cpu} />
      <TinyMeter name="内存" value={memPct} text={memMb === undefined ? undefined : containerMemoryText(memMb)} />
    </div>
  );
}
