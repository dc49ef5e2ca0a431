import { describe, expect, it } from "vitest";
import { compileWidget, NO_WIDGET } from "./compile";

/** A stand-in for React's element factory that records what the markup compiled to. */
const React = {
  Fragment: "Fragment",
  createElement: (type: unknown, props: unknown, ...children: unknown[]) => ({ type, props, children }),
};

describe("compiling display code", () => {
  it("compiles JSX and drops type annotations", () => {
    const compiled = compileWidget(
      `interface Props { ctx: { title: string } }
       function Widget({ ctx }: Props): any { const n: number = 2; return <><b className="x">{ctx.title}</b>{n}</>; }`,
      React,
    );
    if (!("widget" in compiled)) throw new Error(compiled.error);
    expect(compiled.widget({ ctx: { title: "标题" } })).toEqual({
      type: "Fragment",
      props: null,
      children: [{ type: "b", props: { className: "x" }, children: ["标题"] }, 2],
    });
  });

  it("runs modern syntax as written", () => {
    const compiled = compileWidget(
      `class Count { n = 1_000; #step = 2; next() { return this.n + this.#step; } }
       function Widget({ ctx }: { ctx: any }) { try { ctx.none.x; } catch { /* no binding */ } return [ctx?.missing?.x ?? "无", new Count().next()]; }`,
      React,
    );
    if (!("widget" in compiled)) throw new Error(compiled.error);
    expect(compiled.widget({ ctx: {} })).toEqual(["无", 1002]);
  });

  it("gives the code React as its one free name", () => {
    const compiled = compileWidget(`const h = React.createElement; function Widget() { return h("i", null); }`, React);
    expect("widget" in compiled && compiled.widget({ ctx: {} })).toEqual({ type: "i", props: null, children: [] });
  });

  it.each([
    ["no Widget at all", "const x = 1;", NO_WIDGET],
    ["a Widget that is not a function", "const Widget = 5;", NO_WIDGET],
    ["an empty text", "", NO_WIDGET],
    ["an exception while evaluating", "throw new Error('加载失败');", "加载失败"],
    ["a thrown non-error", "throw 'text';", "text"],
  ])("reports %s", (_name, code, error) => {
    expect(compileWidget(code, React)).toEqual({ error });
  });

  it("reports a syntax error with the transformer's message", () => {
    const compiled = compileWidget("function Widget( { return <b>; }", React);
    expect("error" in compiled && compiled.error.length > 0 && compiled.error !== NO_WIDGET).toBe(true);
  });
});
