import { describe, expect, it } from "vitest";
import { embedCode, shareLink, webOrigin } from "./share-link";

const server = { serverUrl: "https://ops.example.com", demo: false, pageOrigin: "http://127.0.0.1:5173" };
const demo = { serverUrl: "", demo: true, pageOrigin: "http://127.0.0.1:5173" };
const path = "/status#sb_" + "0a".repeat(24);

describe("shareLink", () => {
  it.each([
    ["the access address", { origin: "https://status.example.com/", path }, server, "https://status.example.com" + path],
    ["the server address without an access address", { origin: "", path }, server, "https://ops.example.com" + path],
    ["the server address with a trailing slash", { origin: "", path }, { ...server, serverUrl: "https://ops.example.com//" }, "https://ops.example.com" + path],
    ["the page origin without a server address", { origin: "", path }, { ...server, serverUrl: "" }, "http://127.0.0.1:5173" + path],
    [
      "the page origin on the demo, whatever the access address",
      { origin: "https://status.example.com", path: "/status#demo_x" },
      demo,
      "http://127.0.0.1:5173/status#demo_x",
    ],
    ["the server address instead of a javascript: access address", { origin: "javascript:alert(1)//", path }, server, "https://ops.example.com" + path],
    ["the server address instead of a data: access address", { origin: "data:text/html,<script>x</script>", path }, server, "https://ops.example.com" + path],
    ["the server address instead of a bare host", { origin: "status.example.com", path }, server, "https://ops.example.com" + path],
  ])("uses %s", (_name, board, place, link) => {
    expect(shareLink(board, place)).toBe(link);
  });

  it.each(["", "@evil.example/status#x", ".evil.example/status#x", "status#x"])("has no link for the path %j", (bad) => {
    expect(shareLink({ origin: "https://a.example", path: bad }, server)).toBeNull();
  });

  it.each([
    ["https://a.example/", "https://a.example"],
    [" http://a.example:8080 ", "http://a.example:8080"],
    ["HTTPS://A.example", "HTTPS://A.example"],
    ["javascript:alert(1)", null],
    ["ftp://a.example", null],
    ["", null],
  ])("webOrigin(%j) is %j", (address, origin) => {
    expect(webOrigin(address)).toBe(origin);
  });
});

describe("embedCode", () => {
  it.each([
    [
      "https://ops.example.com" + path,
      `<iframe src="https://ops.example.com${path}" title="项目监控" width="100%" height="960" referrerpolicy="no-referrer" style="border:0"></iframe>`,
    ],
    [
      'https://ops.example.com/status#demo_"><script>alert(1)</script>',
      `<iframe src="https://ops.example.com/status#demo_%22%3E%3Cscript%3Ealert(1)%3C/script%3E" title="项目监控" width="100%" height="960" referrerpolicy="no-referrer" style="border:0"></iframe>`,
    ],
    [
      'https://ops.example.com/a"b/status#x',
      `<iframe src="https://ops.example.com/a%22b/status#x" title="项目监控" width="100%" height="960" referrerpolicy="no-referrer" style="border:0"></iframe>`,
    ],
    [
      "HTTPS://OPS.example.com:443/status#x",
      `<iframe src="https://ops.example.com/status#x" title="项目监控" width="100%" height="960" referrerpolicy="no-referrer" style="border:0"></iframe>`,
    ],
  ])("embeds %s in full with double quotes encoded", (link, code) => {
    expect(embedCode(link)).toBe(code);
  });
});
