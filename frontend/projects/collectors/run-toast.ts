import { statusLabel } from "../../core/format";
import { isRecord } from "../../core/types/loose";
import type { ToastKind } from "../../core/toast/notify";

/**
 * The toast after "采集": the name, "：", the status label (else the raw status), " · " and the
 * message (empty when absent); an error toast only when the run went down. An answer without a
 * status leaves the status and its separator out.
 */
export function runToast(name: string, answer: unknown): { text: string; kind: ToastKind } {
  const a = isRecord(answer) ? answer : {};
  const status = typeof a.status === "string" ? a.status : "";
  const message = typeof a.message === "string" ? a.message : "";
  const detail = status === "" ? message : statusLabel(status) + " · " + message;
  return { text: detail === "" ? name : name + "：" + detail, kind: status === "down" ? "error" : "info" };
}
