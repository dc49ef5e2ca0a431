import { describe, expect, it } from "vitest";
import type { Resource } from "../../core/types/resource";
import { cardCaption, cardTooltip } from "./card-facts";

const resource = (endpoint: string, over: Partial<Resource> = {}): Resource =>
  ({ id: "r1", kind: "database", name: "orders-db", provider: "self", endpoint, projectIds: ["p1"], ...over }) as Resource;
const ctx = { wall: false, onServer: false, groups: [], nodeWidth: 200 };

describe("addresses on a map card", () => {
  it.each([
    ["a password", "postgres://app:s3cret@db.internal:5432/orders", "postgres://db.internal:5432/orders"],
    ["a bare password", "redis://:s3cret@cache.internal:6379", "redis://cache.internal:6379"],
    ["a token in the query", "https://api.example.com/health?token=s3cret", "api.example.com/health"],
    ["a user of an http address", "https://ops:s3cret@api.example.com", "api.example.com"],
  ])("%s shows nowhere: caption, tooltip", (_name, endpoint, shown) => {
    const r = resource(endpoint);
    const caption = cardCaption(r, ctx);
    const tooltip = cardTooltip(r);
    expect(caption).toContain(shown);
    for (const text of [caption, tooltip]) expect(text).not.toContain("s3cret");
  });
});
