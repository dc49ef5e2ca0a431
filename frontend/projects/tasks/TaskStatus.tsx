import { Activity, Ban, CircleCheck, CircleX, Hourglass, type LucideIcon } from "lucide-react";
import { statusInfo, type KnownTaskStatus } from "./task-view";

export const STATUS_ICONS: Readonly<Record<KnownTaskStatus, LucideIcon>> = {
  running: Activity,
  queued: Hourglass,
  success: CircleCheck,
  failed: CircleX,
  cancelled: Ban,
};

/** The task's status as a pill: a lamp and the label. */
export function TaskStatusPill({ status }: { status: string }) {
  const info = statusInfo(status);
  return (
    <span className={`task-status pill ${info.light}`}>
      <span className={`lamp ${info.light}`} aria-hidden />
      {info.label}
    </span>
  );
}
