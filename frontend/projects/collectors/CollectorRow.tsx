import { LoaderCircle, Trash2 } from "lucide-react";
import { useState } from "react";
import { formatNumber, timeAgo } from "../../core/format";
import { StatusIcon, Toggle } from "../../core/ui";
import { deleteCollector, patchCollector, runCollector } from "./collector-requests";
import { kindLabel, type CollectorView } from "./collector-view";
import { PeriodSelect } from "./PeriodSelect";
import { SourceButton } from "./SourceButton";
import { usePending } from "./use-pending";

export interface CollectorRowProps {
  collector: CollectorView;
  projectId: string;
}

/** One collector: its state and readings, its period and switch, run now, edit and delete. */
export function CollectorRow({ collector, projectId }: CollectorRowProps) {
  const { id, name } = collector;
  const [running, setRunning] = useState(false);
  const [interval, chooseInterval, dropInterval] = usePending(collector.interval);
  const [enabled, chooseEnabled, dropEnabled] = usePending(collector.enabled);

  const changePeriod = (seconds: number) => {
    chooseInterval(seconds);
    void patchCollector(id, { interval: seconds }).then((ok) => ok || dropInterval());
  };
  const changeEnabled = (on: boolean) => {
    chooseEnabled(on);
    void patchCollector(id, { enabled: on }).then((ok) => ok || dropEnabled());
  };
  const run = () => {
    setRunning(true);
    void runCollector(id, name).finally(() => setRunning(false));
  };

  return (
    <li className="list-item collector-row">
      <StatusIcon status={collector.icon} size={18} />
      <div className="row-main">
        <div className="collector-line">
          <span className="collector-name">{name}</span>
          <span className="chip collector-chip">{kindLabel(collector.type)}</span>
          {collector.prefix !== "" && <span className="chip collector-chip mono">{collector.prefix}*</span>}
        </div>
        <p className="collector-message">{collector.message}</p>
        {collector.readings.length > 0 && (
          <ul className="collector-readings" aria-label="最近读数">
            {collector.readings.map(([metric, value]) => (
              <li key={metric} className="chip collector-chip">
                {metric} <strong>{formatNumber(value)}</strong>
              </li>
            ))}
          </ul>
        )}
        {collector.code !== "" && (
          // Focusable, so that a keyboard can scroll a command wider than the row.
          <pre className="code-block" tabIndex={0}>
            <code>{collector.code}</code>
          </pre>
        )}
      </div>
      <div className="collector-side">
        <span className="collector-age">{timeAgo(collector.lastRun)}</span>
        {collector.source && <SourceButton projectId={projectId} collector={collector} />}
        {!collector.push && <PeriodSelect value={interval} onChange={changePeriod} />}
        <Toggle on={enabled} onChange={changeEnabled} label="启用" />
        {!collector.push && (
          <button type="button" className="button small" disabled={running} onClick={run}>
            {running && <LoaderCircle size={14} className="spin" aria-hidden />}
            采集
          </button>
        )}
        <button type="button" className="icon-button" aria-label="删除采集器" title="删除采集器" onClick={() => void deleteCollector(id, name)}>
          <Trash2 size={16} aria-hidden />
        </button>
      </div>
    </li>
  );
}
