import { describe, expect, it } from "vitest";
import { detectClient } from "./client-detect";

const host = { call: async () => null };
const container = (platform: string | (() => string), plugins: Record<string, object> = {}) => {
  const getPlatform: () => string = typeof platform === "function" ? platform : () => platform;
  return { getPlatform, Plugins: plugins };
};

const throwing = (): string => {
  throw new Error("no platform");
};

describe("detectClient", () => {
  it.each<[string, object, string]>([
    ["the host bridge", { __tervala: host }, "desktop"],
    ["the host bridge even beside a container", { __tervala: host, Capacitor: container("ios") }, "desktop"],
    ["an iOS container", { Capacitor: container("ios") }, "ios"],
    ["an iOS container that also has the update plugin", { Capacitor: container("ios", { ClientUpdate: {} }) }, "ios"],
    ["an Android container with the update plugin", { Capacitor: container("android", { ClientUpdate: {} }) }, "android"],
    ["the update plugin without getPlatform", { Capacitor: { Plugins: { ClientUpdate: {} } } }, "android"],
    ["a container that throws when asked, with the update plugin", { Capacitor: container(throwing, { ClientUpdate: {} }) }, "android"],
  ])("%s gives %s", (_name, scope, platform) => {
    expect(detectClient(scope)?.platform).toBe(platform);
  });

  it.each<[string, object]>([
    ["nothing", {}],
    ["a null bridge", { __tervala: null }],
    ["a web container without the update plugin", { Capacitor: container("web") }],
    ["an Android container without the update plugin", { Capacitor: container("android") }],
    ["iOS reported but no plugins object", { Capacitor: { getPlatform: () => "ios" } }],
    ["a container that is not an object", { Capacitor: "ios" }],
  ])("%s is a plain browser", (_name, scope) => {
    expect(detectClient(scope)).toBeUndefined();
  });
});
