import { loadDemo } from "../../core/api/demo-backend";
import { INVALID_LINK, tokenKind } from "./token";

export const NOT_SHARED = "看板不存在或已停止分享";
export const READ_FAILED = "读取失败，请检查网络或代理配置";

export const PUBLIC_STATUS_PATH = "/api/public/status";

/**
 * The request options of the public read: this page's own origin only, nothing of the visitor's
 * (no cookies, no referrer), no stored answer, and a redirect counts as a failure, so the board
 * cannot be pointed at another address.
 */
export function publicStatusInit(token: string, signal?: AbortSignal): RequestInit {
  return {
    method: "POST",
    headers: { "Content-Type": "application/json" },
    body: JSON.stringify({ token }),
    credentials: "omit",
    mode: "same-origin",
    redirect: "error",
    cache: "no-store",
    referrerPolicy: "no-referrer",
    signal,
  };
}

const errorOf = (value: unknown): string => (value instanceof Error && value.message ? value.message : READ_FAILED);

/** Reads a shared board's public view; every failure is an Error whose message the page shows. */
export async function readPublicStatus(token: string, signal?: AbortSignal): Promise<unknown> {
  const kind = tokenKind(token);
  if (!kind) throw new Error(INVALID_LINK);
  if (kind === "demo") {
    try {
      const demo = await loadDemo();
      return await demo.demoRequest("POST", PUBLIC_STATUS_PATH, { token });
    } catch (err) {
      // The demo says why (a stopped share is not a read failure).
      throw new Error(errorOf(err));
    }
  }
  let response: Response;
  try {
    response = await fetch(PUBLIC_STATUS_PATH, publicStatusInit(token, signal));
  } catch {
    throw new Error(READ_FAILED);
  }
  if (response.status === 404) throw new Error(NOT_SHARED);
  if (!response.ok) throw new Error(READ_FAILED);
  try {
    return (await response.json()) as unknown;
  } catch {
    throw new Error(READ_FAILED);
  }
}
