import { toast } from "../toast/notify";

/** The copy command over a hidden, selected text area: the way without the clipboard interface. */
function copyWithSelection(text: string): boolean {
  const area = document.createElement("textarea");
  area.value = text;
  area.setAttribute("readonly", "");
  area.setAttribute("aria-hidden", "true");
  area.style.cssText = "position:fixed;top:0;left:0;opacity:0;pointer-events:none";
  document.body.appendChild(area);
  try {
    area.select();
    return document.execCommand("copy");
  } catch {
    return false;
  } finally {
    area.remove();
  }
}

/**
 * Copies a text: through the clipboard, else a hidden selection and the copy command. Tells the
 * outcome as a toast (`done` on success) and resolves to whether it worked.
 */
export async function copyText(text: string, done = "已复制"): Promise<boolean> {
  let copied = false;
  try {
    if (navigator.clipboard?.writeText) {
      await navigator.clipboard.writeText(text);
      copied = true;
    }
  } catch {
    copied = false;
  }
  if (!copied) copied = copyWithSelection(text);
  if (copied) toast(done);
  else toast("当前浏览器无法复制，请长按文字选择", "error");
  return copied;
}
