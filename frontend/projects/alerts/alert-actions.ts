import { api } from "../../core/api";
import { refresh } from "../../core/query";
import { toast } from "../../core/toast/notify";

export type AlertAction = "ack" | "resolve";

const failure = (error: unknown) => (error instanceof Error ? error.message : String(error));

/** Acknowledges or closes an alert; a failure shows the server's message, the lists refresh either way. */
export async function runAlertAction(id: string, action: AlertAction, families: readonly string[]): Promise<void> {
  try {
    await api.post(`/api/alerts/${encodeURIComponent(id)}/${action}`);
  } catch (error) {
    toast(failure(error), "error");
  } finally {
    void refresh(families);
  }
}

/** Deletes a threshold rule once the user agrees; the project refreshes either way. */
export async function deleteRule(id: string, name: string, confirm: (text: string) => boolean = (text) => window.confirm(text)): Promise<void> {
  if (!confirm(`删除阈值规则「${name}」？`)) return;
  try {
    await api.delete(`/api/rules/${encodeURIComponent(id)}`);
  } catch (error) {
    toast(failure(error), "error");
  } finally {
    void refresh("project");
  }
}
