import { describe, expect, it } from "vitest";
import { cardStyleOf, colourOf, designOf } from "./design";

describe("colourOf", () => {
  it.each([
    ["#0a7", "#0a7"],
    [" #00AA77 ", "#00AA77"],
    ["#00aa7780", "#00aa7780"],
    ["rgb(1, 2, 3)", "rgb(1, 2, 3)"],
    ["hsl(210deg 40% 50% / 0.5)", "hsl(210deg 40% 50% / 0.5)"],
    ["teal", "teal"],
    ["var(--s3)", "var(--s3)"],
    ["url(https://evil.example/p.png)", undefined],
    ["rgb(1,2,3) url(x)", undefined],
    ["rgb(var(--x), url(a))", undefined],
    ["linear-gradient(red, blue)", undefined],
    ['image-set("x.png" 1x)', undefined],
    ["red; background:url(x)", undefined],
    ["#12345", undefined],
    ["expression(alert(1))", undefined],
    [12, undefined],
    [null, undefined],
  ])("%j → %j", (value, colour) => {
    expect(colourOf(value)).toBe(colour);
  });
});

describe("designOf", () => {
  it("keeps checked values and leaves out the rest, never throwing on hostile shapes", () => {
    const design = designOf({
      code: "  function Widget() {}  ",
      width: "1600",
      gap: 12,
      radius: -3,
      accent: "url(//x)",
      background: "#fff",
      darkBackground: "rgb(0 0 0)",
      order: ["charts", 3, "metrics"],
      sections: { tasks: { columns: 2.7, title: 5, color: "url(a)" }, bad: "x" },
      cards: { w1: { color: "image(x)", span: 0, kind: "pie", height: 120, title: "T" }, w2: null },
    });
    expect(design).toEqual({
      code: "function Widget() {}",
      gap: 12,
      background: "#fff",
      darkBackground: "rgb(0 0 0)",
      order: ["charts", "metrics"],
      sections: { tasks: { columns: 2 } },
      cards: { w1: { height: 120, title: "T" } },
    });
    for (const hostile of [null, "x", [], 7, { cards: [], sections: [1], order: "charts" }]) expect(() => designOf(hostile)).not.toThrow();
  });

  it("reads a card style's span as a whole count of at least one and its kind only as a chart kind", () => {
    expect(cardStyleOf({ span: 2.5, kind: "bar", code: " ", color: "var(--s2)" })).toEqual({ span: 2, kind: "bar", color: "var(--s2)" });
  });
});
