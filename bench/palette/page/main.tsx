import { useState } from "react";
import { createRoot, type Root } from "react-dom/client";
import "../../../frontend/core/theme/palette.css";
import "../../../frontend/core/theme/app.css";
import "./plain.css";
import { CommandPalette } from "../../../frontend/core/palette/CommandPalette";
import type { PaletteEntry } from "../../../frontend/core/palette/registry";
import { nextTask } from "../../chart/page/measure";

// 5,000 entries as a large server gives them: 375 projects with their 7 tabs (3,000), 1,000
// servers and 1,000 Agent sessions, names in Chinese and Latin letters.
const WORDS = ["技能", "市场", "支付", "网关", "订单", "中心", "数据", "平台", "用户", "画像", "日志", "检索", "消息", "队列", "开发者", "文档"];
const TABS = ["链路与资源", "采集器", "业务任务", "告警", "仓库与工单", "记忆与规则", "Agent"];
function entries(): PaletteEntry[] {
  const out: PaletteEntry[] = [];
  for (let i = 0; i < 375; i++) {
    const name = `${WORDS[i % 16]}${WORDS[(i * 7 + 3) % 16]} ${["api", "web", "worker", "ops"][i % 4]}-${i}`;
    out.push({ id: `p${i}`, label: name, group: "项目", keywords: ["prod"], to: `/projects/p${i}` });
    for (const tab of TABS) out.push({ id: `p${i}:${tab}`, label: `${name} · ${tab}`, group: "项目", to: `/projects/p${i}/x` });
  }
  for (let i = 0; i < 1000; i++)
    out.push({
      id: `s${i}`,
      label: `${["hk", "sh", "bj", "sz"][i % 4]}-${["web", "db", "cache"][i % 3]}-${i}`,
      group: "服务器",
      keywords: [`10.0.${i >> 8}.${i & 255}`],
    });
  for (let i = 0; i < 1000; i++) out.push({ id: `c${i}`, label: `排查${WORDS[i % 16]}${WORDS[(i + 5) % 16]}的告警 #${i}`, group: "Agent 会话" });
  return out;
}

/** The peer: a plain filter over the same list, every match rendered. */
function PlainFilter({ list }: { list: readonly PaletteEntry[] }) {
  const [query, setQuery] = useState("");
  const q = query.toLowerCase().replace(/\s+/g, "");
  const shown = q === "" ? list : list.filter((e) => e.label.toLowerCase().includes(q) || e.keywords?.some((k) => k.toLowerCase().includes(q)));
  return (
    <div className="palette-overlay">
      <div className="palette">
        <div className="palette-search">
          <input aria-label="plain" value={query} onChange={(e) => setQuery(e.target.value)} />
        </div>
        <ul className="plain-list">
          {shown.map((e) => (
            <li key={e.id} className="plain-option">
              <span className="palette-label">{e.label}</span>
              <span className="palette-group">{e.group}</span>
            </li>
          ))}
        </ul>
      </div>
    </div>
  );
}

function BareField() {
  return (
    <div className="palette-overlay">
      <div className="palette">
        <div className="palette-search">
          <input aria-label="bare" />
        </div>
      </div>
    </div>
  );
}

let root: Root | null = null;
function mount(node: React.ReactNode) {
  root?.unmount();
  root = createRoot(document.getElementById("stage")!);
  root.render(node);
}
const frame = () => new Promise<void>((resolve) => requestAnimationFrame(() => resolve()));
async function field(): Promise<HTMLInputElement> {
  for (;;) {
    const input = document.querySelector<HTMLInputElement>(".palette-search input");
    if (input) return input;
    await frame();
  }
}

/**
 * Each keystroke of `keys` (a character, or "\b" for a deletion) from inside a frame to the page
 * laid out after it, and the part of it spent in the key's own event (script: the field, ranking,
 * React's render and commit); the rest is the frame's style, layout and paint.
 */
async function typeInto(input: HTMLInputElement, keys: string[], into: { times: number[]; events: number[] }): Promise<void> {
  input.focus();
  for (const key of keys) {
    await frame();
    const start = performance.now();
    if (key === "\b") document.execCommand("delete");
    else document.execCommand("insertText", false, key);
    into.events.push(performance.now() - start);
    await nextTask();
    void document.body.offsetHeight; // layout of what changed
    into.times.push(performance.now() - start);
  }
}

// Queries as people type them: initials, a name, an address; each typed, then taken back.
const QUERIES = ["jnsc", "zfwg gj", "hk-web", "排查", "api", "10.0.3"];
const keysOf = (q: string) => [...q, ...Array.from(q, () => "\b")];

let requests = 0;
const realFetch = window.fetch.bind(window);
window.fetch = (...args) => {
  requests++;
  return realFetch(...args);
};

(window as unknown as { runBench: (rounds: number) => Promise<unknown> }).runBench = async (rounds: number) => {
  const list = entries();
  const ours = { times: [] as number[], events: [] as number[] };
  const plain = { times: [] as number[], events: [] as number[] };
  const floor = { times: [] as number[], events: [] as number[] };
  for (let r = 0; r < rounds; r++) {
    for (const q of QUERIES) {
      mount(<CommandPalette entries={list} recent={[]} onChoose={() => undefined} onClose={() => undefined} />);
      // A person's first key comes a moment after the palette opens (which prepares the labels then).
      await new Promise((r) => setTimeout(r, 300));
      await typeInto(await field(), keysOf(q), ours);
      mount(<PlainFilter list={list} />);
      await new Promise((r) => setTimeout(r, 300));
      await typeInto(await field(), keysOf(q), plain);
      // The floor: the same keys into the same field with nothing listening, the browser's own part.
      mount(<BareField />);
      await new Promise((r) => setTimeout(r, 300));
      await typeInto(await field(), keysOf(q), floor);
    }
  }
  return { entries: list.length, ours, plain, floor, requests };
};
