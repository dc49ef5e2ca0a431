import { describe, expect, it } from "vitest";
import { EMPTY_FORM, formProblem, portNumber, serverBody } from "./add-server";

const form = (over: Partial<typeof EMPTY_FORM>) => ({ ...EMPTY_FORM, ...over });

describe("add-server checks, in order", () => {
  it.each([
    // the host is asked for first, even when the credentials are missing too
    ["nothing filled", form({}), "请填写 IP / 域名"],
    ["a host of blanks", form({ host: "   ", password: "pw" }), "请填写 IP / 域名"],
    ["a host without credentials", form({ host: "203.0.113.5" }), "请填写密码或私钥"],
    ["a key of blanks", form({ host: "203.0.113.5", privateKey: " \n " }), "请填写密码或私钥"],
    ["a password alone", form({ host: "203.0.113.5", password: "pw" }), null],
    ["a key alone", form({ host: "203.0.113.5", privateKey: "-----BEGIN OPENSSH PRIVATE KEY-----\nabc\n" }), null],
  ])("%s", (_, value, problem) => {
    expect(formProblem(value)).toBe(problem);
  });
});

describe("port conversion", () => {
  it.each([
    ["22", 22],
    ["2222", 2222],
    [" 2200 ", 2200],
    ["abc", 22],
    ["0", 22],
    ["", 22],
    ["22abc", 22],
    ["Infinity", 22],
  ])("%j posts %d", (text, port) => {
    expect(portNumber(text)).toBe(port);
  });
});

describe("the posted body", () => {
  it("trims host, user and name, converts the port and keeps the credentials as typed", () => {
    const key = "-----BEGIN OPENSSH PRIVATE KEY-----\nb3Blbn\n-----END OPENSSH PRIVATE KEY-----\n";
    expect(serverBody({ host: " 203.0.113.5\t", port: "abc", user: " ops ", name: " 边缘 ", password: " pass phrase ", privateKey: key })).toEqual({
      name: "边缘",
      host: "203.0.113.5",
      port: 22,
      user: "ops",
      password: " pass phrase ",
      privateKey: key,
    });
  });
});
