import { cleanup, render } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import { bareLinkEnd } from "./bare-link-end";
import MarkdownRenderer from "./MarkdownRenderer";

afterEach(cleanup);

/** The rendered HTML of `text` with the link attributes every outside link carries left out. */
function html(text: string): string {
  const body = render(<MarkdownRenderer text={text} />).container.querySelector(".md-body")!;
  return body.innerHTML.replaceAll(' target="_blank" rel="noopener noreferrer"', "").replace(/\n/g, "");
}

const a = (href: string, text = href) => `<a href="${href}">${text}</a>`;

describe("Chinese text in Markdown", () => {
  it.each([
    // Emphasis next to full-width punctuation, which CommonMark's flanking rules refuse.
    ["strong ending in a colon", "**注意：**磁盘已满", "<p><strong>注意：</strong>磁盘已满</p>"],
    ["strong around curly quotes", "这是**“重要”**的事", "<p>这是<strong>“重要”</strong>的事</p>"],
    ["italics ending in a colon", "*斜体：*内容", "<p><em>斜体：</em>内容</p>"],
    ["strong around corner brackets", "请检查**「生产库」**的连接", "<p>请检查<strong>「生产库」</strong>的连接</p>"],
    ["strong around full-width parentheses", "已恢复**（自动）**，无需处理", "<p>已恢复<strong>（自动）</strong>，无需处理</p>"],
    ["strong around book-title marks", "参见**《运维手册》**第三章", "<p>参见<strong>《运维手册》</strong>第三章</p>"],
    ["strong ending in a full stop", "**已完成。**下一步是验证", "<p><strong>已完成。</strong>下一步是验证</p>"],
    ["strong ending in an exclamation", "**紧急！**数据库已宕机", "<p><strong>紧急！</strong>数据库已宕机</p>"],
    ["strong ending in a question mark", "**为什么？**因为磁盘满了", "<p><strong>为什么？</strong>因为磁盘满了</p>"],
    ["strong ending in a comma", "**首先，**备份数据", "<p><strong>首先，</strong>备份数据</p>"],
    ["nested emphasis", "***注意：***请勿重启", "<p><em><strong>注意：</strong></em>请勿重启</p>"],
    ["italics inside strong", "**磁盘*已满：*请清理**", "<p><strong>磁盘<em>已满：</em>请清理</strong></p>"],
    ["strike-through ending in a full stop", "~~已废弃。~~改用新接口", "<p><del>已废弃。</del>改用新接口</p>"],
    ["emphasis in a list item", "- **状态：**正常\n- **负载：**偏高", "<ul><li><strong>状态：</strong>正常</li><li><strong>负载：</strong>偏高</li></ul>"],
    // Bare links end where the Chinese text begins.
    ["a bare link before a full-width comma", "访问 https://example.com/status，然后重启", `<p>访问 ${a("https://example.com/status")}，然后重启</p>`],
    ["a bare link before a full stop", "日志在 https://a.example.com/x。", `<p>日志在 ${a("https://a.example.com/x")}。</p>`],
    ["a bare link inside full-width parentheses", "见（https://example.com/a）", `<p>见（${a("https://example.com/a")}）</p>`],
    ["a www link before a comma", "www.example.com，请检查", `<p>${a("http://www.example.com", "www.example.com")}，请检查</p>`],
    ["a bare link straight before Chinese text", "打开https://example.com/dash查看", `<p>打开${a("https://example.com/dash")}查看</p>`],
    ["a bare link before a full stop after an ASCII dot", "地址是 https://example.com/x.。", `<p>地址是 ${a("https://example.com/x")}.。</p>`],
    [
      "two bare links joined by Chinese text",
      "主站 https://a.example.com，备用https://b.example.com。",
      `<p>主站 ${a("https://a.example.com")}，备用${a("https://b.example.com")}。</p>`,
    ],
    ["a bare link in corner brackets", "「https://example.com/ok」", `<p>「${a("https://example.com/ok")}」</p>`],
    // Links the writer made explicit stay whole, Chinese path and all.
    [
      "a Markdown link with a Chinese path",
      "[文档](https://example.com/文档/安装)",
      `<p>${a("https://example.com/%E6%96%87%E6%A1%A3/%E5%AE%89%E8%A3%85", "文档")}</p>`,
    ],
    [
      "an angle-bracket link with a Chinese path",
      "<https://example.com/帮助>",
      `<p>${a("https://example.com/%E5%B8%AE%E5%8A%A9", "https://example.com/帮助")}</p>`,
    ],
    ["a Markdown link then full-width punctuation", "[状态页](https://example.com/s)，已恢复", `<p>${a("https://example.com/s", "状态页")}，已恢复</p>`],
    ["an email before Chinese text", "联系 ops@example.com。", `<p>联系 ${a("mailto:ops@example.com", "ops@example.com")}。</p>`],
  ])("%s", (_, text, expected) => {
    expect(html(text)).toBe(expected);
  });

  it("cuts bare links in a table cell", () => {
    const root = render(<MarkdownRenderer text={"| 服务 | 地址 |\n| --- | --- |\n| **网关：**正常 | https://gw.example.com，内网 |"} />).container;
    const cells = [...root.querySelectorAll("td")].map((td) => td.innerHTML.replaceAll(' target="_blank" rel="noopener noreferrer"', ""));
    expect(cells).toEqual(["<strong>网关：</strong>正常", `${a("https://gw.example.com")}，内网`]);
  });

  it("keeps the address check on a shortened link", () => {
    // The cut never turns text into a link of another scheme, and a bare address that is only
    // its scheme once cut is no link at all.
    expect(html("看 http://，然后")).toBe("<p>看 http://，然后</p>");
    expect(html("javascript:alert(1)，然后")).toBe("<p>javascript:alert(1)，然后</p>");
  });
});

describe("where a bare link ends", () => {
  it.each([
    ["https://example.com", null],
    ["https://example.com/status，然后", 26],
    ["https://example.com/x.。", 21],
    ["https://example.com/x?!，", 21],
    ["www.a.com——更多", 9],
  ])("%s → %s", (text, end) => {
    expect(bareLinkEnd(text)).toBe(end);
  });
});
