import { field } from "../../core/query/answers";
import type { TabItem } from "../../core/ui";
import type { TabId } from "./address";

const count = (value: unknown): number | undefined => (typeof value === "number" && Number.isFinite(value) ? value : undefined);
const length = (value: unknown): number | undefined => (Array.isArray(value) ? value.length : undefined);

/** The eight tabs in order, with the counts the answer gives (the tab row hides a count of 0). */
export function projectTabs(answer: unknown): TabItem<TabId>[] {
  return [
    { id: "board", label: "面板", count: length(field(answer, "board")) },
    { id: "resources", label: "链路与资源", count: length(field(answer, "summary", "resources")) },
    { id: "collectors", label: "采集器", count: length(field(answer, "collectors")) },
    { id: "tasks", label: "业务任务", count: count(field(answer, "summary", "tasks24h", "total")) },
    { id: "alerts", label: "告警", count: count(field(answer, "summary", "openAlerts")) },
    { id: "delivery", label: "仓库与工单" },
    { id: "memory", label: "记忆与规则" },
    { id: "agent", label: "Agent" },
  ];
}
