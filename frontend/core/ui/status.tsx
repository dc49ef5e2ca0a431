import { CircleCheck, CircleDashed, CircleX, TriangleAlert } from "lucide-react";
import { drawnStatus, statusLabel } from "../format/labels";

/** A small dot coloured by status (the four states and the other status keys). */
export function StatusLamp({ status, large = false }: { status: string; large?: boolean }) {
  return <span className={`lamp ${status}${large ? " large" : ""}`} role="img" aria-label={statusLabel(status)} />;
}

/** The status as an icon with its label for assistive technology. */
export function StatusIcon({ status, size = 16 }: { status: string; size?: number }) {
  if (status === "ok" || status === "success") {
    return <CircleCheck size={size} className="status-icon ok" role="img" aria-label="正常" />;
  }
  if (status === "warn") return <TriangleAlert size={size} className="status-icon warn" role="img" aria-label="注意" />;
  if (status === "down" || status === "failed") {
    return <CircleX size={size} className="status-icon down" role="img" aria-label="异常" />;
  }
  return <CircleDashed size={size} className="status-icon unknown" role="img" aria-label="未知" />;
}

/** A rounded label with a lamp: the given text, else the status label, else the raw status. */
export function StatusPill({ status, text }: { status: string; text?: string }) {
  const drawn = drawnStatus(status);
  return (
    <span className={`pill ${drawn}`}>
      <span className={`lamp ${drawn}`} aria-hidden />
      {text ?? statusLabel(status)}
    </span>
  );
}
