import { useMemo } from "react";
import { uniqueKeys } from "../../core/ui";
import type { AlertView } from "./alert-view";
import { AlertRow } from "./AlertRow";

const CENTRE_FAMILIES = ["alerts", "overview", "project"] as const;

/** The alert centre's rows, keyed by alert id so that each row keeps its own state. */
export function AlertList({ alerts, names }: { alerts: readonly AlertView[]; names: ReadonlyMap<string, string> }) {
  const keys = useMemo(() => uniqueKeys(alerts.map((a) => a.id)), [alerts]);
  return (
    <ul className="panel alert-list" aria-label="告警列表">
      {alerts.map((alert, i) => (
        <AlertRow key={keys[i]} place="centre" alert={alert} projectName={names.get(alert.projectId) ?? ""} families={CENTRE_FAMILIES} />
      ))}
    </ul>
  );
}
