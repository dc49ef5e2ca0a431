import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import MarkdownRenderer from "./MarkdownRenderer";

afterEach(cleanup);

/** An allowed scheme, or relative: no scheme at all and not another server's "//host". */
function safeAddress(value: string): boolean {
  if (/^(https?|ircs?|mailto|xmpp):/i.test(value)) return true;
  return !/^[a-z][a-z0-9+.-]*:/i.test(value) && !/^[\s\\/]{2}/.test(value) && !/[\t\n]/.test(value);
}

/** Everything that could run or fetch: script and image elements, handlers, unsafe addresses. */
function dangers(root: HTMLElement): string[] {
  const found: string[] = [];
  for (const el of root.querySelectorAll("*")) {
    if (["SCRIPT", "IMG", "IFRAME", "OBJECT", "EMBED", "STYLE"].includes(el.tagName)) found.push(`<${el.tagName.toLowerCase()}>`);
    for (const attr of el.attributes) {
      if (attr.name.startsWith("on")) found.push(`${attr.name}=`);
      if (["href", "src", "action", "formaction", "xlink:href"].includes(attr.name) && !safeAddress(attr.value)) found.push(`${attr.name}=${attr.value}`);
    }
  }
  return found;
}

const renderMd = (text: string) => render(<MarkdownRenderer text={text} />).container;

describe("Markdown renderer against hostile text", () => {
  it.each([
    ["script tag", "<script>window.pwned = 1</script>", "<script>window.pwned = 1</script>"],
    ["image with onerror", '<img src=x onerror="window.pwned = 1">', '<img src=x onerror="window.pwned = 1">'],
    ["inline handler in a block", '<div onmouseover="window.pwned=1">hi</div>', '<div onmouseover="window.pwned=1">'],
    ["iframe", '<iframe src="javascript:alert(1)"></iframe>', "<iframe"],
    ["javascript link", "[click](javascript:alert(1))", "click"],
    ["mixed-case scheme", "[click](JaVaScRiPt:alert(1))", "click"],
    ["entity-encoded letter", "[click](&#106;avascript:alert(1))", "click"],
    ["entity-encoded colon", "[click](javascript&colon;alert(1))", "click"],
    ["hex entities throughout", "[click](&#x6A;&#x61;vascript&#x3A;alert(1))", "click"],
    ["encoded tab inside the scheme", "[click](java&#9;script:alert(1))", "click"],
    ["data address", "[click](data:text/html;base64,PHNjcmlwdD4=)", "click"],
    ["vbscript", "[click](vbscript:msgbox(1))", "click"],
    ["protocol-relative", "[click](//evil.example/steal)", "click"],
    ["backslash protocol-relative", "[click](/\\evil.example/steal)", "click"],
    ["autolink with a script scheme", "<javascript:alert(1)>", "javascript:alert(1)"],
    ["reference definition", "[click][r]\n\n[r]: javascript:alert(1)", "click"],
    ["data image", "![pixel](data:image/png;base64,iVBORw0KGgo=)", "pixel"],
    ["tracking image", "![chart](https://evil.example/t.png?secret=1)", "chart"],
    ["image with a script address", "![x](javascript:alert(1))", "x"],
  ])("%s: nothing runs, nothing loads, the text stays", (_, text, shown) => {
    const root = renderMd(text);
    expect(dangers(root)).toEqual([]);
    expect(root.textContent).toContain(shown);
  });

  it.each([["[click](javascript:alert(1))"], ["[click](//evil.example)"], ["[click](data:text/html,x)"]])(
    "an emptied address %s leaves plain text, not a link",
    (text) => {
      const root = renderMd(text);
      expect(root.querySelector("a")).toBeNull();
      expect(root.querySelector(".md-no-link")!.textContent).toBe("click");
    },
  );

  it("keeps safe links, opening them in a new window without referrer", () => {
    const root = renderMd(
      "[site](https://example.com) [mail](mailto:ops@example.com) [chat](xmpp:ops@example.com) [irc](ircs://irc.example.net) [page](/projects/p1) www.example.org",
    );
    const links = [...root.querySelectorAll("a")].map((a) => [a.textContent, a.getAttribute("href"), a.target, a.rel]);
    expect(links).toEqual([
      ["site", "https://example.com", "_blank", "noopener noreferrer"],
      ["mail", "mailto:ops@example.com", "_blank", "noopener noreferrer"],
      ["chat", "xmpp:ops@example.com", "_blank", "noopener noreferrer"],
      ["irc", "ircs://irc.example.net", "_blank", "noopener noreferrer"],
      ["page", "/projects/p1", "_blank", "noopener noreferrer"],
      ["www.example.org", "http://www.example.org", "_blank", "noopener noreferrer"],
    ]);
  });

  it("shows a remote image as a link to it instead of loading it", () => {
    const root = renderMd("![CPU 曲线](https://example.com/cpu.png)");
    const link = screen.getByRole("link", { name: "CPU 曲线" });
    expect(link.getAttribute("href")).toBe("https://example.com/cpu.png");
    expect(link.getAttribute("rel")).toBe("noopener noreferrer");
    expect(root.querySelector("img")).toBeNull();
  });

  it("draws the extensions: tables, strike-through, task lists, footnotes; code without highlighting", () => {
    const root = renderMd("| a | b |\n|---|---|\n| 1 | 2 |\n\n~~old~~\n\n- [x] done\n- [ ] todo\n\ntext[^1]\n\n[^1]: note\n\n```js\nconst x = 1;\n```");
    expect(root.querySelectorAll("td")).toHaveLength(2);
    expect(root.querySelector("del")!.textContent).toBe("old");
    expect([...root.querySelectorAll<HTMLInputElement>("input[type=checkbox]")].map((c) => c.checked)).toEqual([true, false]);
    expect(root.querySelector("section[data-footnotes]")).not.toBeNull();
    expect(root.querySelector("pre code")!.innerHTML).toBe("const x = 1;\n");
  });

  it("wraps a 200-column table in a box that scrolls sideways and takes focus", () => {
    const head = Array.from({ length: 200 }, (_, i) => `c${i}`);
    const text = `| ${head.join(" | ")} |\n|${head.map(() => "---").join("|")}|\n| ${head.map((_, i) => i).join(" | ")} |`;
    const root = renderMd(text);
    const box = screen.getByRole("region", { name: "表格" });
    expect(box.classList.contains("md-table")).toBe(true);
    expect(box.tabIndex).toBe(0);
    expect(box.querySelectorAll("th")).toHaveLength(200);
    expect(dangers(root)).toEqual([]);
  });

  it("keeps footnotes of two blocks apart: unique ids, every link pointing inside its own block", () => {
    const text = "fact[^a] and more[^b]\n\n[^a]: first\n[^b]: second";
    const { container } = render(
      <>
        <MarkdownRenderer text={text} />
        <MarkdownRenderer text={text} />
      </>,
    );
    const ids = [...container.querySelectorAll("[id]")].map((el) => el.id);
    expect(ids.length).toBeGreaterThanOrEqual(10);
    expect(new Set(ids).size).toBe(ids.length);
    for (const block of container.querySelectorAll(".md-body")) {
      const own = new Set([...block.querySelectorAll("[id]")].map((el) => el.id));
      for (const a of block.querySelectorAll("a")) {
        expect(a.getAttribute("href")!.startsWith("#")).toBe(true);
        expect(own.has(decodeURIComponent(a.getAttribute("href")!.slice(1)))).toBe(true);
        expect(a.target).toBe("");
      }
      for (const ref of block.querySelectorAll("[aria-describedby]")) expect(own.has(ref.getAttribute("aria-describedby")!)).toBe(true);
    }
  });

  it("a footnote link scrolls within the page and leaves the address alone", () => {
    const scroll = vi.fn();
    Element.prototype.scrollIntoView = scroll;
    const before = location.href;
    renderMd("fact[^a]\n\n[^a]: first");
    fireEvent.click(screen.getByRole("link", { name: "1" }));
    expect(scroll).toHaveBeenCalledTimes(1);
    expect(location.href).toBe(before);
  });
});
