import type { Page } from "playwright-core";

/**
 * Text in `scope` whose colour contrast with the background behind it is below WCAG AA (4.5:1,
 * 3:1 for large text), as "text ratio". Disabled controls are exempt, as WCAG exempts them. A
 * check of our own: the repository has no accessibility engine.
 */
export function lowContrast(page: Page, scope: string): Promise<string[]> {
  return page.evaluate((scope) => {
    type Rgba = [number, number, number, number];
    const parse = (c: string): Rgba => {
      const rgb = c.match(/^rgba?\(([^)]+)\)$/);
      if (rgb) {
        const [r, g, b, a = "1"] = rgb[1].split(/[ ,/]+/).filter(Boolean);
        return [Number(r), Number(g), Number(b), Number(a)];
      }
      const srgb = c.match(/^color\(srgb ([^)]+)\)$/);
      if (srgb) {
        const [r, g, b, a = "1"] = srgb[1].split(/[ /]+/).filter(Boolean);
        return [Number(r) * 255, Number(g) * 255, Number(b) * 255, Number(a)];
      }
      return [0, 0, 0, 0];
    };
    const over = (top: Rgba, under: Rgba): Rgba => {
      const a = top[3];
      return [top[0] * a + under[0] * (1 - a), top[1] * a + under[1] * (1 - a), top[2] * a + under[2] * (1 - a), 1];
    };
    const channel = (v: number) => {
      const s = v / 255;
      return s <= 0.03928 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
    };
    const luminance = (c: Rgba) => 0.2126 * channel(c[0]) + 0.7152 * channel(c[1]) + 0.0722 * channel(c[2]);
    const background = (el: Element): Rgba => {
      const layers: Rgba[] = [];
      for (let at: Element | null = el; at; at = at.parentElement) {
        const bg = parse(getComputedStyle(at).backgroundColor);
        if (bg[3] > 0) layers.push(bg);
        if (bg[3] >= 1) break;
      }
      let result: Rgba = [255, 255, 255, 1];
      for (const layer of layers.reverse()) result = over(layer, result);
      return result;
    };
    const root = document.querySelector(scope);
    if (!root) return ["no element " + scope];
    const found: string[] = [];
    for (const el of root.querySelectorAll("*")) {
      const text = [...el.childNodes].filter((n) => n.nodeType === Node.TEXT_NODE).map((n) => n.textContent ?? "").join("").trim();
      if (text === "" || el.getClientRects().length === 0 || el.closest(":disabled, [aria-disabled='true'], [aria-busy='true']")) continue;
      const style = getComputedStyle(el);
      if (style.visibility === "hidden") continue;
      const bg = background(el);
      const fg = over(parse(style.color), bg);
      const [hi, lo] = [luminance(fg), luminance(bg)].sort((a, b) => b - a);
      const ratio = (hi + 0.05) / (lo + 0.05);
      const size = parseFloat(style.fontSize);
      const large = size >= 24 || (size >= 18.66 && Number(style.fontWeight) >= 700);
      if (ratio < (large ? 3 : 4.5)) found.push(`${text.slice(0, 24)} ${ratio.toFixed(2)}`);
    }
    return found;
  }, scope);
}
