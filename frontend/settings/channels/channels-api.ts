import { api } from "../../core/api";
import { refresh } from "../../core/query";

const path = (id: string) => `/api/channels/${encodeURIComponent(id)}`;

/** Creates a channel (no id) or saves an edit, then refreshes the list. */
export async function saveChannel(id: string | undefined, body: Record<string, unknown>): Promise<void> {
  if (id === undefined) await api.post("/api/channels", body);
  else await api.patch(path(id), body);
  void refresh("channels");
}

export async function switchChannel(id: string, enabled: boolean): Promise<void> {
  try {
    await api.patch(path(id), { enabled });
  } finally {
    void refresh("channels");
  }
}

export async function deleteChannel(id: string): Promise<void> {
  await api.delete(path(id));
  void refresh("channels");
}

/** A real test, or a rehearsal that builds the request without sending it; the list refreshes either way. */
export async function testChannel(id: string, rehearsal: boolean): Promise<unknown> {
  try {
    return await api.post(path(id) + "/test" + (rehearsal ? "?preview=1" : ""), {});
  } finally {
    void refresh("channels");
  }
}
