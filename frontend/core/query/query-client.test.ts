import { describe, expect, it } from "vitest";
import { reuseUnchanged } from "../api/unchanged-answers";
import { shareData } from "./query-client";

const utf8 = new TextEncoder();
const read = (key: string, text: string) => reuseUnchanged(key, utf8.encode(text), (bytes) => JSON.parse(new TextDecoder().decode(bytes)));

describe("the cache's structural sharing", () => {
  it("keeps the held data without comparing when the next answer was read from the same bytes", () => {
    const held = read("a", '{"projects":[{"id":"p1"}]}');
    // The same text decoded apart (another path) is another object from equal bytes.
    const next = read("b", '{"projects":[{"id":"p1"}]}');
    expect(next).not.toBe(held);
    expect(shareData(held, next)).toBe(held);
  });

  it("shares what is equal when the text changed, and takes the shortcut on the next unchanged read", () => {
    const held = read("c", '{"kpi":{"projects":2},"projects":[{"id":"p1"}]}') as { kpi: unknown; projects: unknown };
    const changed = read("c", '{"kpi":{"projects":3},"projects":[{"id":"p1"}]}');
    const shared = shareData(held, changed) as { kpi: unknown; projects: unknown };
    expect(shared).toEqual({ kpi: { projects: 3 }, projects: [{ id: "p1" }] });
    expect(shared.projects).toBe(held.projects); // the unchanged part stays the same object
    // The same text again comes back as the request layer's own copy; the cache keeps its data.
    const again = read("c", '{"kpi":{"projects":3},"projects":[{"id":"p1"}]}');
    expect(again).toBe(changed);
    expect(shareData(shared, again)).toBe(shared);
  });

  it("compares data that came from nowhere in particular (the demo, data set by hand) as usual", () => {
    const held = { a: [1, 2], b: { c: 1 } };
    const same = shareData(held, { a: [1, 2], b: { c: 1 } });
    expect(same).toBe(held);
    const next = shareData(held, { a: [1, 2], b: { c: 2 } }) as typeof held;
    expect(next).not.toBe(held);
    expect(next.a).toBe(held.a);
  });
});
