// @vitest-environment jsdom
import { describe, expect, it } from "vitest";
import type { ClientPlatform } from "../bridge/client-bridge";
import { shouldMountUpdateDialog } from "./should-mount";

describe("shouldMountUpdateDialog", () => {
  it.each<[string, string, string | undefined, ClientPlatform | undefined, boolean]>([
    ["the desktop client", "/", "0.1.19", "desktop", true],
    ["the Android client on a deep page", "/projects/abc/alerts", "0.1.19", "android", true],
    ["the iOS client", "/", "0.1.19", "ios", false],
    ["a plain browser", "/", undefined, undefined, false],
    ["the public status page", "/status", "0.1.19", "desktop", false],
    ["the public status page with a slash", "/status/", "0.1.19", "android", false],
    ["a page that only starts like the status page", "/statuses", "0.1.19", "desktop", true],
  ])("%s: %s", (_name, pathname, version, platform, mounted) => {
    expect(shouldMountUpdateDialog(pathname, version, platform)).toBe(mounted);
  });

  it("reads a plain browser from the page by default", () => {
    expect(shouldMountUpdateDialog()).toBe(false);
  });
});
