import { afterEach, describe, expect, it, vi } from "vitest";
import { encodeConnectionCode } from "../connections/connection-code";
import { codeOrigin, connectTarget, identify, IDENTITY_TIMEOUT_MS, MESSAGES, savedName, type ConnectFields } from "./connect-form";

const fields = (f: Partial<ConnectFields>): ConnectFields => ({ code: "", address: "", key: "", name: "", ...f });
const code = encodeConnectionCode({ u: "https://ops.example.com:7241/", t: "tvk_code", n: "代码里的名字" });

describe("connect target", () => {
  it.each([
    ["a code", "code", { code }, { address: "https://ops.example.com:7241", key: "tvk_code", name: "代码里的名字" }],
    ["a code with a typed name", "code", { code, name: "  我的  " }, { address: "https://ops.example.com:7241", key: "tvk_code", name: "我的" }],
    [
      "an address without scheme",
      "manual",
      { address: " 192.168.1.20:7241/ ", key: " tvk_k " },
      { address: "http://192.168.1.20:7241", key: "tvk_k", name: "" },
    ],
    [
      "an https address with a path",
      "manual",
      { address: "https://ops.example.com/tervala//", key: "k", name: "x" },
      { address: "https://ops.example.com/tervala", key: "k", name: "x" },
    ],
  ] as const)("takes %s", (_name, tab, f, expected) => {
    expect(connectTarget(tab, fields(f))).toEqual(expected);
  });

  it.each([
    ["a malformed code", "code", { code: "tv1:???" }, MESSAGES.badCode],
    ["a code typed into the code tab without prefix", "code", { code: "https://a", name: "n" }, MESSAGES.badCode],
    ["a code whose address has credentials", "code", { code: encodeConnectionCode({ u: "https://u:p@a.example", t: "k" }) }, MESSAGES.badAddress],
    ["an empty key", "manual", { address: "https://a.example", key: "   " }, MESSAGES.badAddress],
    ["an empty address", "manual", { address: "", key: "k" }, MESSAGES.badAddress],
    ["credentials in the address", "manual", { address: "https://admin:secret@a.example", key: "k" }, MESSAGES.badAddress],
    ["another scheme", "manual", { address: "ftp://a.example", key: "k" }, MESSAGES.badAddress],
    ["an address that does not parse", "manual", { address: "http://[::1", key: "k" }, MESSAGES.badAddress],
  ] as const)("refuses %s", (_name, tab, f, message) => {
    expect(connectTarget(tab, fields(f))).toEqual({ message });
  });

  it("tab choice decides which fields count", () => {
    expect(connectTarget("manual", fields({ code, address: "", key: "" }))).toEqual({ message: MESSAGES.badAddress });
  });
});

describe("code origin and saved name", () => {
  it.each([
    [code, "https://ops.example.com:7241"],
    [encodeConnectionCode({ u: "10.0.0.8:7241/base", t: "k" }), "http://10.0.0.8:7241"],
    [encodeConnectionCode({ u: "ftp://x", t: "k" }), null],
    ["tv1:abc", null],
  ])("%s announces %s", (text, origin) => {
    expect(codeOrigin(text)).toBe(origin);
  });

  it.each([
    [{ name: "typed" }, { name: "server" }, "typed"],
    [{ name: "" }, { name: "server" }, "server"],
    [{ name: "" }, { name: "" }, "ops.example.com"],
  ])("%o with %o is named %s", (target, identity, expected) => {
    expect(savedName({ address: "https://ops.example.com:7241", key: "k", ...target }, { version: "1", ...identity })).toBe(expected);
  });
});

describe("identify", () => {
  afterEach(() => vi.useRealTimers());

  it("gives up on a server that never answers with the unreachable message", async () => {
    vi.useFakeTimers();
    const check = vi.fn(
      (_a: string, _k: string, signal?: AbortSignal) =>
        new Promise<never>((_ok, fail) => {
          signal?.addEventListener("abort", () => fail(new DOMException("aborted", "AbortError")));
        }),
    );
    const pending = identify({ address: "https://a.example", key: "k", name: "" }, check);
    const settled = expect(pending).rejects.toThrow(MESSAGES.unreachable);
    await vi.advanceTimersByTimeAsync(IDENTITY_TIMEOUT_MS);
    await settled;
  });

  it("passes the check's own failure on", async () => {
    const check = vi.fn(() => Promise.reject(new Error("密钥不正确")));
    await expect(identify({ address: "https://a.example", key: "k", name: "" }, check)).rejects.toThrow("密钥不正确");
  });
});
