import { Shield } from "lucide-react";
import { useId, useMemo } from "react";
import { uniqueKeys } from "../../core/ui";
import { ActionRow, readActions } from "../actions";

export interface ActionsPanelProps {
  /** The project answer's `actions` as sent. */
  actions: unknown;
  /** Running plus queued business tasks. */
  unfinished: number;
}

/** The operation actions the Agent derived from the memory, each run after a confirmation. */
export function ActionsPanel({ actions, unfinished }: ActionsPanelProps) {
  const rows = useMemo(() => readActions(actions), [actions]);
  const titleId = useId();
  const keys = useMemo(() => uniqueKeys(rows.map((a) => a.id)), [rows]);
  return (
    <section className="panel memory-actions" aria-labelledby={titleId}>
      <header className="panel-head">
        <h2 className="panel-title" id={titleId}>
          <Shield size={16} aria-hidden /> 运维动作
        </h2>
      </header>
      {rows.length === 0 ? (
        <p className="memory-actions-none">Agent 会把记忆中的规则落实为带前置条件的动作，例如“修复后等 skill 任务全部结束再重启 worker”。</p>
      ) : (
        <ul className="row-list">
          {rows.map((action, i) => (
            <ActionRow key={keys[i]} action={action} unfinished={unfinished} />
          ))}
        </ul>
      )}
    </section>
  );
}
