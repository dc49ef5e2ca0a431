import { causeMessage, isAbort, RequestError } from "./request-error";

export interface ServerIdentity {
  name: string;
  version: string;
}

/**
 * Checks that `address` is a Tervala server and that `key` opens it, before anything is saved.
 * The ping goes without the key and past the browser cache; the key is tried on the settings read.
 */
export async function checkIdentity(address: string, key: string, signal?: AbortSignal): Promise<ServerIdentity> {
  let ping: Response;
  try {
    ping = await fetch(address + "/api/ping", { cache: "no-store", signal });
  } catch (err) {
    if (isAbort(err, signal)) throw err;
    throw new RequestError("无法连接服务器，请检查地址、端口与网络。", 0);
  }
  if (!ping.ok) throw new RequestError("服务端返回 HTTP " + ping.status, ping.status);

  let identity: unknown;
  try {
    identity = JSON.parse(await ping.text());
  } catch (err) {
    if (isAbort(err, signal)) throw err;
    identity = null;
  }
  const fields = (typeof identity === "object" && identity !== null ? identity : {}) as Record<string, unknown>;
  if (fields.app !== "tervala") throw new RequestError("该地址不是 Tervala 服务端", ping.status);

  let settings: Response;
  try {
    settings = await fetch(address + "/api/settings", { headers: { Authorization: "Bearer " + key }, signal });
  } catch (err) {
    if (isAbort(err, signal)) throw err;
    throw new RequestError(causeMessage(err), 0);
  }
  void settings.body?.cancel().catch(() => undefined);
  if (settings.status === 401) throw new RequestError("密钥不正确", 401);
  if (!settings.ok) throw new RequestError("HTTP " + settings.status, settings.status);

  return {
    name: typeof fields.name === "string" ? fields.name : "",
    version: typeof fields.version === "string" ? fields.version : "",
  };
}
