import { describe, expect, it } from "vitest";
import { decodeConnectionCode, encodeConnectionCode, qualifyingAddress } from "./connection-code";

const b64url = (json: string) => {
  const bytes = new TextEncoder().encode(json);
  return btoa(String.fromCharCode(...bytes))
    .replace(/\+/g, "-")
    .replace(/\//g, "_");
};

describe("connection code", () => {
  const good = encodeConnectionCode({ u: "https://ops.example.com:7241", t: "tvk_abc", n: "香港运维机" });

  it.each([
    ["a plain code", good, { url: "https://ops.example.com:7241", token: "tvk_abc", name: "香港运维机" }],
    ["surrounding blanks and line breaks", `  \n${good}\r\n\t `, { url: "https://ops.example.com:7241", token: "tvk_abc", name: "香港运维机" }],
    ["a code wrapped over two lines", good.slice(0, 20) + "\n" + good.slice(20), { url: "https://ops.example.com:7241", token: "tvk_abc", name: "香港运维机" }],
    ["with = padding", "tv1:" + b64url('{"u":"h","t":"k"}'), { url: "http://h", token: "k", name: "" }],
    [
      "an IPv4 address with port, no scheme and a trailing slash",
      encodeConnectionCode({ u: "10.0.0.8:7241/", t: " tvk_x " }),
      { url: "http://10.0.0.8:7241", token: "tvk_x", name: "" },
    ],
    ["a name that is not text", "tv1:" + b64url('{"u":"https://a","t":"k","n":7}'), { url: "https://a", token: "k", name: "" }],
    ["base64url characters - and _", "tv1:" + b64url('{"u":"https://a","t":"k>>?","n":"???"}'), { url: "https://a", token: "k>>?", name: "???" }],
  ])("decodes %s", (_name, code, expected) => {
    expect(decodeConnectionCode(code)).toEqual(expected);
  });

  it.each([
    ["another prefix", good.replace("tv1:", "tv2:")],
    ["no prefix", good.slice(4)],
    ["empty", ""],
    ["missing t", "tv1:" + b64url('{"u":"https://a"}')],
    ["blank t", "tv1:" + b64url('{"u":"https://a","t":"   "}')],
    ["t not text", "tv1:" + b64url('{"u":"https://a","t":5}')],
    ["empty u", "tv1:" + b64url('{"u":"","t":"k"}')],
    ["not an object", "tv1:" + b64url('["https://a","k"]')],
    ["JSON null", "tv1:" + b64url("null")],
    ["not JSON", "tv1:" + b64url("u=https://a&t=k")],
    ["not base64", "tv1:%%%%"],
    ["impossible length", "tv1:abcde"],
    ["bytes that are not UTF-8", "tv1:" + btoa("\xff\xfe{}")],
  ])("refuses %s", (_name, code) => {
    expect(decodeConnectionCode(code)).toBeNull();
  });
});

describe("qualifying address", () => {
  it.each([
    ["https://ops.example.com:7241", true],
    ["http://192.168.1.20:7241/base", true],
    ["HTTP://EXAMPLE.COM", true],
    ["https://user:secret@ops.example.com", false],
    ["https://user@ops.example.com", false],
    ["ftp://ops.example.com", false],
    ["javascript:alert(1)", false],
    ["http://", false],
    ["", false],
  ])("%s → %s", (address, ok) => {
    expect(qualifyingAddress(address) !== null).toBe(ok);
  });
});
