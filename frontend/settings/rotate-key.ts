import { api } from "../core/api";
import { CONNECTION_EVENT, saveConnection, type Connection } from "../core/connections";
import { isRecord } from "../core/types/loose";

export const ROTATE_QUESTION = "生成新连接密钥后，其他设备需要重新连接，所有外置 Agent 密钥将同时撤销。继续？";
export const NO_TOKEN = "服务端没有返回新密钥，本设备仍使用原密钥";

/** The new key of a rotation answer; anything else is refused, so an empty key is never saved. */
export function rotatedToken(answer: unknown): string | null {
  const token = isRecord(answer) ? answer.token : undefined;
  return typeof token === "string" && token.trim() !== "" ? token.trim() : null;
}

export interface RotateDeps {
  post: (path: string, body: unknown) => Promise<unknown>;
  save: (name: string, url: string, token: string) => void;
  /** Tells the page (and its open streams) that the saved connection changed. */
  announce: () => void;
}

const realDeps: RotateDeps = {
  post: (path, body) => api.post(path, body),
  save: (name, url, token) => void saveConnection(name, url, token),
  announce: () => window.dispatchEvent(new Event(CONNECTION_EVENT)),
};

/**
 * Asks the server for a new connection key and switches this device over to it. An answer
 * without a key throws and leaves the saved key as it was.
 */
export async function rotateKey(connection: Connection, deps: RotateDeps = realDeps): Promise<void> {
  const token = rotatedToken(await deps.post("/api/settings/rotate-token", {}));
  if (token === null) throw new Error(NO_TOKEN);
  deps.save(connection.name, connection.url, token);
  deps.announce();
}
