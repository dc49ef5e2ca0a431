import { field } from "../../core/query/answers";
import type { ToastKind } from "../../core/toast/notify";

export interface ToastText {
  text: string;
  kind: ToastKind;
}

const flag = (answer: unknown, name: string) => field(answer, name) === true;

/**
 * The toast after a test or a rehearsal, by the first fact of the answer that holds: the demo,
 * a skip, a built preview, a send (a ready-made channel's accepted request counts as one), else
 * the provider did not confirm.
 */
export function testToast(answer: unknown, type: string): ToastText {
  if (flag(answer, "demo")) return { text: "演示模式不执行脚本，也不会发出通知", kind: "info" };
  if (flag(answer, "skipped")) return { text: "脚本选择跳过本次通知", kind: "info" };
  if (flag(answer, "preview")) {
    const method = field(answer, "method");
    return { text: `预演通过 · 已构造 ${typeof method === "string" && method !== "" ? method : "POST"} 请求，未发送`, kind: "info" };
  }
  if (flag(answer, "sent") || type !== "script") return { text: "服务商已受理测试请求", kind: "info" };
  return { text: "服务商未确认受理", kind: "error" };
}
