import { describe, expect, it } from "vitest";
import { BAD_SECRET_NAME, EMPTY_SECRET, secretMap, type SecretRow } from "./secret-map";

const stored = (name: string, value = ""): SecretRow => ({ name, value, stored: true });
const added = (name: string, value: string): SecretRow => ({ name, value, stored: false });

describe("the secrets object sent for a script channel", () => {
  it.each<[string, string[], SecretRow[], Record<string, string>]>([
    ["no secrets at all", [], [], {}],
    // a stored row left empty is left out, so the server keeps it
    ["a stored secret kept", ["token"], [stored("token")], {}],
    ["a stored secret replaced", ["token"], [stored("token", "new")], { token: "new" }],
    // its row removed: the name goes with the empty text, which deletes it
    ["a stored secret removed", ["token", "sign"], [stored("sign")], { token: "" }],
    ["a new secret beside a kept one", ["token"], [stored("token"), added("appKey", "k1")], { appKey: "k1" }],
    ["a 64-character name", [], [added("a" + "b".repeat(63), "v")], { ["a" + "b".repeat(63)]: "v" }],
    // names that are properties of every plain object are ordinary names here
    ["constructor as a name", [], [added("constructor", "v")], { constructor: "v" }],
    ["toString kept, valueOf removed", ["toString", "valueOf"], [stored("toString")], { valueOf: "" }],
  ])("%s", (_, names, rows, expected) => {
    const result = secretMap(names, rows);
    expect(result).toEqual({ ok: true, secrets: expected });
    if (result.ok) expect(Object.getPrototypeOf(result.secrets)).toBe(Object.prototype);
  });

  it.each<[string, SecretRow[], string]>([
    ["a name starting with a digit", [added("1token", "v")], BAD_SECRET_NAME],
    ["a name starting with an underscore", [added("_t", "v")], BAD_SECRET_NAME],
    ["__proto__", [added("__proto__", "v")], BAD_SECRET_NAME],
    ["a 65-character name", [added("a" + "b".repeat(64), "v")], BAD_SECRET_NAME],
    ["a name with a dash", [added("app-key", "v")], BAD_SECRET_NAME],
    ["an empty name", [added("", "v")], BAD_SECRET_NAME],
    ["the same name twice", [added("token", "a"), added("token", "b")], BAD_SECRET_NAME],
    ["a new name repeating a stored one", [stored("token"), added("token", "b")], BAD_SECRET_NAME],
    ["a new row without a value", [added("token", "")], EMPTY_SECRET],
  ])("refuses %s", (_, rows, error) => {
    expect(
      secretMap(
        ["token"].filter(() => rows.some((r) => r.stored)),
        rows,
      ),
    ).toEqual({ ok: false, error });
  });
});
