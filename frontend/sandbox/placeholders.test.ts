import { describe, expect, it } from "vitest";
import { CODE_TEXTS } from "../widgets/sandbox-host";
import { compileWidget } from "./compile";

const React = { Fragment: "F", createElement: (type: unknown, props: unknown, ...children: unknown[]) => ({ type, props, children }) };

describe("editor placeholders", () => {
  it.each([
    [
      "the home card's",
      CODE_TEXTS.homeCardPlaceholder,
      { widget: { value: 123456 }, fmt: (v: number) => `fmt:${v}` },
      { type: "b", props: null, children: ["fmt:123456"] },
    ],
    ["the shared board's", CODE_TEXTS.boardPlaceholder, { title: "看板" }, { type: "h1", props: null, children: ["看板"] }],
  ])("%s is one line of working display code", (_name, code, ctx, drawn) => {
    expect(code).not.toContain("\n");
    const compiled = compileWidget(code, React);
    expect("widget" in compiled && compiled.widget({ ctx })).toEqual(drawn);
  });
});
