// Turns display code into the widget function: JSX and type annotations compiled by Sucrase,
// the result run as the body of a function whose one parameter is React.

import { transform } from "sucrase";

export const NO_WIDGET = "代码中没有找到 function Widget({ ctx })";

export type Compiled = { widget: (props: { ctx: unknown }) => unknown } | { error: string };

export function compileWidget(code: string, react: unknown): Compiled {
  try {
    const source = `${code}\n;return typeof Widget === "function" ? Widget : undefined;`;
    const { code: js } = transform(source, {
      transforms: ["jsx", "typescript"],
      jsxRuntime: "classic",
      production: true,
      // Optional chaining, class fields and the like run as written: every engine that runs the frame knows them.
      disableESTransforms: true,
    });
    // The frame's policy allows eval for exactly this: the code is the widget author's.
    const widget: unknown = new Function("React", js)(react);
    if (typeof widget !== "function") return { error: NO_WIDGET };
    return { widget: widget as (props: { ctx: unknown }) => unknown };
  } catch (e) {
    return { error: e instanceof Error ? e.message : String(e) };
  }
}
