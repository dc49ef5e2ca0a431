import { describe, expect, it, vi } from "vitest";
import type { Connection } from "../core/connections";
import { NO_TOKEN, rotateKey } from "./rotate-key";

const connection: Connection = { id: "abcd1234", name: "港", url: "https://ops.example", token: "tvk_old", kind: "server" };

describe("rotating the connection key", () => {
  it.each([
    ["no token", { ok: true }],
    ["an empty token", { token: "" }],
    ["a blank token", { token: "  " }],
    ["a token of another type", { token: 42 }],
    ["no answer", null],
  ])("an answer with %s keeps the old key and fails", async (_, answer) => {
    const save = vi.fn();
    const announce = vi.fn();
    await expect(rotateKey(connection, { post: async () => answer, save, announce })).rejects.toThrow(NO_TOKEN);
    expect(save).not.toHaveBeenCalled();
    expect(announce).not.toHaveBeenCalled();
  });

  it("saves the new key under the same name and address, then tells the page", async () => {
    const order: string[] = [];
    await rotateKey(connection, {
      post: async () => ({ token: "tvk_new" }),
      save: (...args) => order.push("save " + args.join(" ")),
      announce: () => order.push("announce"),
    });
    expect(order).toEqual(["save 港 https://ops.example tvk_new", "announce"]);
  });
});
