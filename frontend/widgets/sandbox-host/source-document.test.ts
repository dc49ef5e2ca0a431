// @vitest-environment jsdom
import { describe, expect, it } from "vitest";
import type { Payload, ThemeRecord } from "../../sandbox";
import { buildSourceDocument, escapeScriptText, FRAME_POLICY } from "./source-document";

const theme: ThemeRecord = {
  scheme: "dark",
  panel: "#202020",
  bg: "#121212",
  line: "#333",
  text: "#f1f1f1",
  muted: "#a2a3ab",
  accent: "#f4f4f5",
  ok: "#4acc9e",
  warn: "#f3b055",
  down: "#ff717b",
  panel3: "#303030",
  text2: "#d2d2d6",
  series: ["#1", "#2", "#3", "#4", "#5", "#6", "#7", "#8"],
};

const base: Payload = { code: "function Widget() { return null; }", page: false, data: {}, theme, title: "t", unit: "u", height: 200 };

function parse(html: string) {
  const doc = new DOMParser().parseFromString(html, "text/html");
  const scripts = [...doc.querySelectorAll("script")];
  return { doc, scripts, payload: JSON.parse(doc.getElementById("payload")!.textContent!) as Payload };
}

const hostile = ["</script><script>alert(1)</script>", "<!--<script>", "</SCRIPT >x", "a<b>&amp;</b>", "\u2028<\u2029", "访问 😀 \ud800 é"];

describe("source document", () => {
  it.each([
    ["code", (s: string): Payload => ({ ...base, code: `// ${s}\n${base.code}` })],
    ["title", (s: string): Payload => ({ ...base, title: s })],
    ["unit", (s: string): Payload => ({ ...base, unit: s })],
    ["data", (s: string): Payload => ({ ...base, data: { note: s, list: [s, { deeper: s }] } })],
  ])("delivers hostile text in the %s intact as text", (_field, make) => {
    for (const text of hostile) {
      const payload = make(text);
      const source = buildSourceDocument(payload, "void 0;");
      const { doc, scripts, payload: read } = parse(source);
      expect(read).toEqual(payload);
      // all ASCII, so the frame reads the document one byte per character
      expect(source).toMatch(/^[\0-\x7f]*$/);
      // nothing escaped the payload element: still exactly the payload and the runtime
      expect(scripts.map((s) => s.id || s.type || "runtime")).toEqual(["payload", "runtime"]);
      expect(doc.body.children.length).toBe(3);
    }
  });

  it.each([
    ["a closing tag in a string", 'const s = "</script>";', 'const s = "<\\/script>";'],
    ["any letter case", "x = '</ScRiPt><img>'", "x = '<\\/ScRiPt><img>'"],
    ["several", "'</script' + '</script'", "'<\\/script' + '<\\/script'"],
    ["other closing tags stay", "'</div></style>'", "'</div></style>'"],
  ])("escapes the runtime's closing script tags: %s", (_name, runtime, escaped) => {
    expect(escapeScriptText(runtime)).toBe(escaped);
    const { scripts } = parse(buildSourceDocument(base, runtime));
    expect(scripts[1].textContent).toBe(escaped);
  });

  it("holds the policies, the style and the body in order", () => {
    const source = buildSourceDocument(base, "run();");
    // Without its doctype a frame would lay out in quirks mode.
    expect(source.startsWith("<!doctype html>")).toBe(true);
    const { doc } = parse(source);
    expect(doc.compatMode).toBe("CSS1Compat");
    expect(doc.documentElement.lang).toBe("zh-CN");
    const metas = [...doc.head.querySelectorAll("meta")].map((m) => [m.httpEquiv, m.content]);
    expect(metas).toEqual([
      ["Content-Security-Policy", FRAME_POLICY],
      ["x-dns-prefetch-control", "off"],
    ]);
    expect(FRAME_POLICY).toBe(
      "default-src 'none'; script-src 'unsafe-inline' 'unsafe-eval'; style-src 'unsafe-inline'; connect-src 'none'; form-action 'none'; base-uri 'none'; frame-src 'none'; worker-src 'none'",
    );
    expect(doc.title).toBe("自定义组件");
    expect(parse(buildSourceDocument({ ...base, page: true }, "")).doc.title).toBe("自定义看板");
    expect(doc.head.lastElementChild!.tagName).toBe("STYLE");
    expect(doc.head.querySelector("style")!.textContent).toContain("color-scheme:dark");
    expect([...doc.body.children].map((e) => e.id || e.tagName)).toEqual(["root", "payload", "SCRIPT"]);
    expect(doc.getElementById("root")!.childNodes.length).toBe(0);
    expect(doc.body.lastElementChild!.textContent).toBe("run();");
  });
});
