import { describe, expect, it } from "vitest";
import { cellText, tableView } from "./table";

describe("tableView", () => {
  it.each<[string, unknown]>([
    ["rows that are not a list", { rows: { a: 1 } }],
    ["rows as text", { rows: "a,b" }],
    ["missing data", undefined],
    ["no rows", { rows: [] }],
  ])("%s: empty", (_, data) => {
    expect(tableView({}, data).rows).toEqual([]);
  });

  it("shows only the first 50 of 60 rows", () => {
    const rows = Array.from({ length: 60 }, (_, i) => ({ n: i }));
    const view = tableView({}, { rows });
    expect(view.rows).toHaveLength(50);
    expect(view.rows.at(-1)).toEqual([{ text: "49", numeric: true }]);
  });

  it("takes the configured columns, else the first row's keys labelled by themselves", () => {
    const data = { rows: [{ host: "hk-1", load: 1234.5, extra: true }, { host: "sh-1" }] };
    expect(tableView({ columns: [{ key: "host", label: "主机" }, { key: "load" }, { label: "无键" }] }, data).columns).toEqual([
      { key: "host", label: "主机" },
      { key: "load", label: "load" },
    ]);
    const view = tableView({}, data);
    expect(view.columns.map((c) => c.label)).toEqual(["host", "load", "extra"]);
    expect(view.rows).toEqual([
      [
        { text: "hk-1", numeric: false },
        { text: "1,235", numeric: true },
        { text: "true", numeric: false },
      ],
      [
        { text: "sh-1", numeric: false },
        { text: "", numeric: false },
        { text: "", numeric: false },
      ],
    ]);
  });

  it("gives rows that are not objects empty cells, and never reads keys off the prototype", () => {
    const view = tableView({ columns: [{ key: "constructor" }, { key: "toString" }] }, { rows: [null, 5, {}] });
    expect(view.rows.flat().map((c) => c.text)).toEqual(["", "", "", "", "", ""]);
  });
});

describe("cellText", () => {
  const cyclic: Record<string, unknown> = {};
  cyclic.self = cyclic;
  it.each<[string, unknown, string, boolean]>([
    ["a number", 123456, "12.3万", true],
    ["NaN", NaN, "", true],
    ["text", "ok", "ok", false],
    ["an object, as its JSON text", { a: 1 }, '{"a":1}', false],
    ["a list", [1, "b"], '[1,"b"]', false],
    ["something React would render as an element", { $$typeof: Symbol.for("react.element"), type: "img", props: {} }, '{"type":"img","props":{}}', false],
    ["null", null, "", false],
    ["absent", undefined, "", false],
    ["a cyclic object", cyclic, "", false],
    ["false", false, "false", false],
  ])("%s", (_, value, text, numeric) => {
    expect(cellText(value)).toEqual({ text, numeric });
  });
});
