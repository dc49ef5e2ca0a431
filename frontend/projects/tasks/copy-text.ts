import { toast } from "../../core/toast/notify";

/** Writes a text to the clipboard and confirms with `done`; a refused clipboard shows why. */
export async function copyText(text: string, done: string): Promise<void> {
  try {
    if (!navigator.clipboard?.writeText) throw new Error("no clipboard");
    await navigator.clipboard.writeText(text);
    toast(done);
  } catch {
    toast("无法访问剪贴板，请检查浏览器权限", "error");
  }
}
