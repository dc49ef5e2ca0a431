import { checkIdentity, type ServerIdentity } from "../api/identity";
import { decodeConnectionCode, normaliseTypedAddress, qualifyingAddress } from "../connections/connection-code";

export type ConnectTab = "code" | "manual";

export interface ConnectFields {
  code: string;
  address: string;
  key: string;
  name: string;
}

export const MESSAGES = {
  loginFailed: "直达链接不可用。请运行 tervala info 获取新链接，或使用连接码。",
  badCode: "连接码格式不对：应以 tv1: 开头，可在服务器上执行 tervala info 查看",
  badAddress: "请填写有效的 HTTP 或 HTTPS 地址和密钥",
  unreachable: "无法连接服务器，请检查地址、端口与网络。",
} as const;

export interface ConnectTarget {
  address: string;
  key: string;
  /** The name the user (or the code) gave; empty when none. */
  name: string;
}

/** What the form's fields ask to connect to, or the message that says why they cannot. */
export function connectTarget(tab: ConnectTab, fields: ConnectFields): ConnectTarget | { message: string } {
  let target: ConnectTarget;
  if (tab === "code") {
    const code = decodeConnectionCode(fields.code);
    if (!code) return { message: MESSAGES.badCode };
    target = { address: code.url, key: code.token, name: fields.name.trim() || code.name };
  } else {
    target = { address: normaliseTypedAddress(fields.address), key: fields.key.trim(), name: fields.name.trim() };
  }
  if (!qualifyingAddress(target.address) || target.key === "") return { message: MESSAGES.badAddress };
  return target;
}

/** The origin the code tab announces ("连接至 …"), once the code decodes to a qualifying address. */
export function codeOrigin(code: string): string | null {
  const decoded = decodeConnectionCode(code);
  return (decoded && qualifyingAddress(decoded.url)?.origin) || null;
}

/** The saved name: the given one, else the server's own, else the address's host name. */
export function savedName(target: ConnectTarget, identity: ServerIdentity): string {
  return target.name || identity.name || new URL(target.address).hostname;
}

/** A server that never answers must not leave the form busy for good. */
export const IDENTITY_TIMEOUT_MS = 20_000;

export async function identify(target: ConnectTarget, check = checkIdentity): Promise<ServerIdentity> {
  const controller = new AbortController();
  const timer = setTimeout(() => controller.abort(), IDENTITY_TIMEOUT_MS);
  try {
    return await check(target.address, target.key, controller.signal);
  } catch (err) {
    if (controller.signal.aborted) throw new Error(MESSAGES.unreachable);
    throw err;
  } finally {
    clearTimeout(timer);
  }
}
