import { api } from "../../core/api";
import { refresh } from "../../core/query";
import { toast } from "../../core/toast/notify";
import { deleteQuestion } from "./server-facts";
import type { ServerView } from "./server-view";

// The changes the servers pages make. Ids are encoded where they enter a path. Nothing here goes
// through the query cache's mutations, so no request body (a password, a key) is kept there.

export const failure = (error: unknown) => (error instanceof Error ? error.message : String(error));
export const serverPath = (id: string) => `/api/servers/${encodeURIComponent(id)}`;

export async function resetHostKey(id: string): Promise<void> {
  try {
    await api.patch(serverPath(id), { resetHostKey: true });
    toast("已重置主机密钥，下次连接会重新记录");
  } catch (error) {
    toast(failure(error), "error");
  }
}

/** Deletes the server once the user agrees; the lists refresh either way. */
export async function deleteServer(server: ServerView, confirm: (text: string) => boolean = (text) => window.confirm(text)): Promise<void> {
  if (!confirm(deleteQuestion(server))) return;
  try {
    await api.delete(serverPath(server.id));
  } catch (error) {
    toast(failure(error), "error");
  } finally {
    void refresh(["servers", "overview"]);
  }
}

/** Puts the server under health monitoring for a project; true when that worked. */
export async function addMonitor(id: string, projectId: string, interval: number): Promise<boolean> {
  try {
    await api.post(serverPath(id) + "/monitor", { projectId, interval });
  } catch (error) {
    toast(failure(error), "error");
    return false;
  }
  toast("已添加服务器健康采集");
  void refresh(["servers", "project", "overview"]);
  return true;
}
