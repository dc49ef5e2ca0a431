import { api } from "../../core/api";
import { refresh } from "../../core/query";
import { toast } from "../../core/toast/notify";
import { runToast } from "./run-toast";

// The collector row's requests. Each failure shows the server's message as an error toast; the
// caller learns whether the change went through.

const failure = (error: unknown) => (error instanceof Error ? error.message : String(error));
const path = (id: string) => `/api/collectors/${encodeURIComponent(id)}`;

/** PATCH with `interval` or `enabled`; the project refreshes on success. */
export async function patchCollector(id: string, change: { interval: number } | { enabled: boolean }): Promise<boolean> {
  try {
    await api.patch(path(id), change);
  } catch (error) {
    toast(failure(error), "error");
    return false;
  }
  void refresh("project");
  return true;
}

/** Runs the collector once and reports its outcome. */
export async function runCollector(id: string, name: string): Promise<void> {
  let answer: unknown;
  try {
    answer = await api.post(path(id) + "/run", {});
  } catch (error) {
    toast(failure(error), "error");
    return;
  }
  const { text, kind } = runToast(name, answer);
  toast(text, kind);
  void refresh(["project", "overview"]);
}

/** Deletes the collector once the user agrees; its history stays on the server. */
export async function deleteCollector(id: string, name: string, confirm: (text: string) => boolean = (text) => window.confirm(text)): Promise<void> {
  if (!confirm(`删除采集器「${name}」？历史数据会保留。`)) return;
  try {
    await api.delete(path(id));
  } catch (error) {
    toast(failure(error), "error");
    return;
  }
  void refresh(["project", "overview"]);
}
