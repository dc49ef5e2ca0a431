import { describe, expect, it } from "vitest";
import { alertCheck } from "./alert";
import { list, nullable, num, object, optional, problemsOf, str } from "./shape";
import { widgetCheck } from "./widget";

interface Row {
  id: string;
  value: number | null;
  note?: string;
  tags: string[];
}

const rowCheck = object<Row>({ id: str, value: nullable(num), note: optional(str), tags: list(str) });

describe("shape checks", () => {
  it.each([
    ["a complete row", { id: "a", value: 1, tags: [] }, []],
    ["null where allowed and an optional field", { id: "a", value: null, note: "n", tags: ["x"] }, []],
    ["a missing field", { id: "a", tags: [] }, ["$.value: missing"]],
    ["a wrong type deep in a list", { id: "a", value: 1, tags: ["x", 2] }, ["$.tags[1]: expected string, got number"]],
    ["a wrong optional field", { id: "a", value: 1, note: 3, tags: [] }, ["$.note: expected string, got number"]],
    ["NaN as a number", { id: "a", value: Number.NaN, tags: [] }, ["$.value: expected number, got number"]],
    ["not an object", [1], ["$: expected object, got array"]],
  ])("%s", (_name, value, expected) => {
    expect(problemsOf(rowCheck, value)).toEqual(expected);
  });

  it("checks a widget's data by its type", () => {
    const widget = {
      id: "w",
      projectId: "p",
      type: "stat",
      title: "t",
      size: "sm",
      pinned: false,
      order: 0,
      config: {},
      data: { value: 1, previous: 1, spark: [{ t: 1 }], at: 1 },
      updatedAt: "",
    };
    expect(problemsOf(widgetCheck, widget)).toEqual(["$.data.spark[0].v: missing"]);
    expect(problemsOf(widgetCheck, { ...widget, type: "gauge", data: { value: 3 } })).toEqual([]);
  });

  it("names every missing field of a record", () => {
    expect(problemsOf(alertCheck, { id: "a", projectId: "p" })).toHaveLength(9);
  });
});
