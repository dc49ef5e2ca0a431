// @vitest-environment jsdom
import { beforeEach, expect, it } from "vitest";
import { ACTIVE_KEY } from "./connection";
import { saveConnection, setActive } from "./connection-store";
import { applyDemoByAddress } from "./demo-by-address";

beforeEach(() => localStorage.clear());

it.each([
  ["?demo with none active opens the demo", "?demo", false, "demo"],
  ["?demo=1 counts too", "?demo=1&x=2", false, "demo"],
  ["no demo key changes nothing", "?range=7d", false, null],
  ["an active server stays active", "?demo", true, "server"],
])("%s", (_name, search, serverActive, expected) => {
  const serverId = saveConnection("a", "https://a.example", "tvk_a").id;
  if (serverActive) setActive(serverId);
  applyDemoByAddress(search);
  expect(localStorage.getItem(ACTIVE_KEY)).toBe(expected === "server" ? serverId : expected);
});
