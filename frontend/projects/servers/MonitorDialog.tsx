import { useState } from "react";
import { useOverview } from "../../core/query";
import { Field, Modal } from "../../core/ui";
import { DEFAULT_INTERVAL, initialProject, INTERVALS, intervalLabel, projectChoices } from "./monitor-choice";
import { addMonitor } from "./server-actions";

export interface MonitorDialogProps {
  id: string;
  name: string;
  /** The server's projects; the first one the overview lists is chosen at first. */
  projectIds: readonly string[];
  onClose: () => void;
}

/** Puts the server under health monitoring for one of the overview's projects. */
export function MonitorDialog({ id, name, projectIds, onClose }: MonitorDialogProps) {
  const overview = useOverview();
  const choices = projectChoices(overview.data);
  // null until the user chooses: the preselection follows the overview once it arrives.
  const [chosen, setChosen] = useState<string | null>(null);
  const [interval, setPeriod] = useState<number>(DEFAULT_INTERVAL);
  const [busy, setBusy] = useState(false);
  const project = chosen ?? initialProject(projectIds, choices);

  async function add() {
    if (busy || project === "") return;
    setBusy(true);
    const done = await addMonitor(id, project, interval);
    setBusy(false);
    if (done) onClose();
  }

  return (
    <Modal
      title={"监控 " + name}
      onClose={onClose}
      footer={
        <>
          <button type="button" className="button" onClick={onClose}>
            取消
          </button>
          <button type="button" className="button primary" disabled={project === "" || busy} aria-busy={busy} onClick={() => void add()}>
            添加
          </button>
        </>
      }
    >
      <div className="monitor-form">
        <Field label="归属项目">
          {(control) => (
            <select {...control} className="select" value={project} onChange={(e) => setChosen(e.target.value)}>
              {choices.length === 0 && <option value="">暂无项目</option>}
              {choices.map((p) => (
                <option key={p.id} value={p.id}>
                  {p.name}
                </option>
              ))}
            </select>
          )}
        </Field>
        <Field label="采集周期" hint="采集 CPU、内存、各分区存储、网络与容器数量">
          {(control) => (
            <select {...control} className="select" value={interval} onChange={(e) => setPeriod(Number(e.target.value))}>
              {INTERVALS.map((s) => (
                <option key={s} value={s}>
                  {intervalLabel(s)}
                </option>
              ))}
            </select>
          )}
        </Field>
      </div>
    </Modal>
  );
}
