import { activeConnection } from "../connections/connection-store";
import { loadDemo } from "./demo-backend";
import { causeMessage, RequestError } from "./request-error";
import { reuseUnchanged } from "./unchanged-answers";
import { readBytes } from "./read-bytes";

export type Method = "GET" | "POST" | "PATCH" | "DELETE" | "PUT";

/** Empty text is null; text that is not JSON is the answer itself. */
export function decodeBody(text: string): unknown {
  if (text === "") return null;
  try {
    return JSON.parse(text);
  } catch {
    return text;
  }
}

const utf8 = new TextDecoder();

/** Decodes the bytes of a body as `Response.text()` does (UTF-8, a leading BOM dropped), then as above. */
export const decodeBytes = (bytes: Uint8Array): unknown => decodeBody(utf8.decode(bytes));

export function errorText(answer: unknown, status: number): string {
  if (typeof answer === "object" && answer !== null) {
    const error = (answer as { error?: unknown }).error;
    if (typeof error === "string" && error !== "") return error;
  }
  return "HTTP " + status;
}

function abortable<T>(work: Promise<T>, signal?: AbortSignal): Promise<T> {
  if (!signal) return work;
  if (signal.aborted) return Promise.reject(signal.reason);
  return new Promise<T>((resolve, reject) => {
    const onAbort = () => reject(signal.reason);
    signal.addEventListener("abort", onAbort, { once: true });
    work.then(resolve, reject).finally(() => signal.removeEventListener("abort", onAbort));
  });
}

/**
 * Calls the active server (or the demo backend) and returns the decoded answer.
 * Failures are `RequestError`s (an aborted server request too; an aborted demo request rejects
 * with the abort reason).
 * No time-out is set here: callers that need one abort through the signal.
 */
export async function request(method: Method, path: string, body?: unknown, signal?: AbortSignal): Promise<unknown> {
  const connection = activeConnection();
  if (!connection) throw new RequestError("未连接服务器", 0);

  if (connection.kind === "demo") {
    const demo = await abortable(loadDemo(), signal);
    return abortable(demo.demoRequest(method, path, body), signal);
  }

  const headers: Record<string, string> = { Authorization: "Bearer " + connection.token };
  const init: RequestInit = { method, headers, signal };
  if (body !== undefined) {
    headers["Content-Type"] = "application/json";
    init.body = JSON.stringify(body);
  }

  // Only successful reads are remembered, as bytes: an unchanged poll is then told apart without
  // decoding its text. The key holds what picks the server and the caller.
  const remembered = method === "GET";
  let answerBody: string | Uint8Array;
  let status: number;
  let ok: boolean;
  try {
    const response = await fetch(connection.url + path, init);
    status = response.status;
    ok = response.ok;
    answerBody = ok && remembered ? await readBytes(response) : await response.text();
  } catch (err) {
    // An abort counts as a failure before an answer, like a refused connection; the cache
    // ignores the rejection of a read it cancelled itself.
    throw new RequestError("无法连接服务器：" + causeMessage(err), 0);
  }

  if (typeof answerBody !== "string") return reuseUnchanged(`${connection.id} ${connection.url} ${path}`, answerBody, decodeBytes);
  const answer = decodeBody(answerBody);
  if (!ok) throw new RequestError(errorText(answer, status), status);
  return answer;
}

// The answer shapes are each endpoint's own; the type parameter only names the expected one.
export const api = {
  get: <T = unknown>(path: string, signal?: AbortSignal) => request("GET", path, undefined, signal) as Promise<T>,
  post: <T = unknown>(path: string, body: unknown = {}) => request("POST", path, body) as Promise<T>,
  patch: <T = unknown>(path: string, body: unknown = {}) => request("PATCH", path, body) as Promise<T>,
  delete: <T = unknown>(path: string) => request("DELETE", path) as Promise<T>,
};
