import { describe, expect, it } from "vitest";
import { hostOf } from "./hosts";
import { storageMatch } from "./storage-match";
import { res } from "./test-resources";

describe("host of a text", () => {
  it.each([
    ["", ""],
    ["Example.COM.", "example.com"],
    ["https://cdn.example.com/path?q=1", "cdn.example.com"],
    ["//assets.example.com/x", "assets.example.com"],
    ["assets.example.com:8443", "assets.example.com"],
    ["http://[::1", ""],
    ["not an address", ""],
  ])("%j → %j", (text, host) => {
    expect(hostOf(text)).toBe(host);
  });
});

describe("storage match", () => {
  const bucketA = res("a", "storage", { endpoint: "https://a.cos.example.com", meta: { bucket: "Brand-Assets" } });
  const bucketB = res("b", "storage", { endpoint: "https://b.cos.example.com", meta: { domains: "img.example.com, files.example.com;x.example.com" } });

  it.each([
    ["no storage at all", res("c", "cdn", { endpoint: "img.example.com" }), [], "", null],
    ["named in meta", res("c", "cdn", { meta: { storageId: "b" } }), [bucketA, bucketB], "", "b"],
    [
      "meta names a non-storage id: matched by address instead",
      res("c", "cdn", { endpoint: "img.example.com", meta: { storage_id: "nope" } }),
      [bucketA, bucketB],
      "",
      "b",
    ],
    ["by one of the custom domains", res("d", "domain", { endpoint: "https://files.example.com/" }), [bucketA, bucketB], "", "b"],
    ["by the source's first label against the bucket", res("c", "cdn", { meta: { source: "brand-assets.cos.other.com" } }), [bucketA, bucketB], "", "a"],
    ["by the source's host against the endpoint", res("o", "origin", { meta: { cname: "a.cos.example.com" } }), [bucketA, bucketB], "", "a"],
    // two candidates fit: no match
    ["two fitting candidates", res("c", "cdn", { endpoint: "img.example.com", meta: { source: "brand-assets.x.com" } }), [bucketA, bucketB], "", null],
    ["nothing fits", res("c", "cdn", { endpoint: "www.example.com" }), [bucketA, bucketB], "", null],
  ])("%s", (_name, resource, storages, project, match) => {
    expect(storageMatch(resource, [resource, ...storages], project)?.id ?? null).toBe(match);
  });

  it("falls back to the only storage of a two-resource project named after the address", () => {
    const site = res("site", "domain", { endpoint: "https://www.brand.example" });
    const bucket = res("bucket", "storage", { endpoint: "https://x.cos.example.com" });
    expect(storageMatch(site, [site, bucket], "www.brand.example")?.id).toBe("bucket");
    expect(storageMatch(site, [site, bucket], "品牌官网")).toBeNull();
    expect(storageMatch(site, [site, bucket, res("api", "backend")], "www.brand.example")).toBeNull();
  });
});
