import { describe, expect, it } from "vitest";
import { sendsOnKey } from "./composer-keys";
import { followAfterScroll, followStep, showJumpButton } from "./follow";
import { placePopover } from "./popover-place";
import { extendBlocks, splitBlocks } from "./split-blocks";
import { assembleRows, headStatus, itemView, preview, progressText, sameChunk, updateChunks, type ChunkState } from "./transcript";
import type { ConversationItem } from "./types";
import { nextShown, revealStep } from "./typewriter";

const user = (id = "u"): ConversationItem => ({ id, role: "user", text: "问" });
const tool = (id: string, status = "done"): ConversationItem => ({
  id,
  role: "tool",
  text: "",
  tool: { callId: id, name: "bash", result: "", status, isError: false },
});
const ask = (answered: boolean): ConversationItem => ({
  id: "q",
  role: "ask",
  text: "",
  ask: { requestId: "q", title: "", kind: "ask", answered, questions: [] },
});
const form = (submitted: boolean): ConversationItem => ({
  id: "f",
  role: "form",
  text: "",
  form: { requestId: "f", title: "", fields: [], submitted, summary: "" },
});
const reply = (streaming = false): ConversationItem => ({ id: "r", role: "assistant", text: "答", ...(streaming ? { streaming } : {}) });

describe("transcript rows", () => {
  it("groups consecutive tool steps, skips tool items without a record, marks the current turn live", () => {
    const bare: ConversationItem = { id: "bare", role: "tool", text: "" };
    const items = [user("u1"), tool("t1"), tool("t2"), bare, reply(), user("u2"), tool("t3"), ask(false)];
    const rows = assembleRows(items, true);
    expect(rows.map((r) => [r.kind === "steps" ? r.items.map((i) => i.id).join("+") : r.item.id, r.live])).toEqual([
      ["u1", false],
      ["t1+t2", false],
      ["r", false],
      ["u2", false],
      ["t3", true],
      ["q", true],
    ]);
    expect(assembleRows(items, false).some((r) => r.live)).toBe(false);
  });
});

describe("expiry", () => {
  it.each<[string, ConversationItem, boolean, string]>([
    ["an open question while busy", ask(false), true, "ask"],
    ["an open question of a finished task", ask(false), false, "ask-expired"],
    ["an answered question stays a card", ask(true), false, "ask"],
    ["an open form while busy", form(false), true, "form"],
    ["an open form of a finished task", form(false), false, "form-expired"],
    ["a submitted form stays a card", form(true), false, "form"],
    ["an empty thought draws nothing", { id: "t", role: "thinking", text: "" }, true, "none"],
    ["an unknown role draws nothing", { id: "x", role: "mystery", text: "x" }, false, "none"],
  ])("%s", (_name, item, busy, view) => {
    expect(itemView(item, busy)).toBe(view);
  });
});

describe("progress line", () => {
  it.each<[string, ConversationItem[], boolean, boolean, string | null]>([
    ["idle", [user(), reply()], false, false, null],
    ["sending", [user()], false, true, "正在发送…"],
    ["working", [user()], true, false, "正在处理…"],
    ["waiting on an open question", [user(), ask(false)], true, false, "等待你确认"],
    ["waiting wins over sending", [user(), form(false)], true, true, "等待你确认"],
    ["an answered question does not wait", [user(), ask(true)], true, false, "正在处理…"],
    ["a question before the last prompt does not wait", [ask(false), user()], true, false, "正在处理…"],
    ["hidden behind a running tool", [user(), tool("t", "running")], true, false, null],
    ["hidden while the last item streams", [user(), reply(true)], true, false, null],
  ])("%s", (_name, items, busy, sending, text) => {
    expect(progressText(items, busy, sending)).toBe(text);
  });

  it.each<[string, Parameters<typeof headStatus>[0], string]>([
    ["disconnected", { disconnected: true, busy: true, waiting: false, projectName: "", engine: "omp" }, "连接中断，正在重连…"],
    ["busy", { disconnected: false, busy: true, waiting: false, projectName: "", engine: "omp" }, "正在处理… · oh-my-pi"],
    ["waiting", { disconnected: false, busy: true, waiting: true, projectName: "", engine: "x" }, "等待你确认 · 内置引擎"],
    ["project", { disconnected: false, busy: false, waiting: true, projectName: "商城", engine: undefined }, "项目会话 · 内置引擎"],
    ["global", { disconnected: false, busy: false, waiting: false, projectName: "", engine: "omp" }, "全局会话 · oh-my-pi"],
  ])("head status %s", (_name, input, text) => {
    expect(headStatus(input)).toBe(text);
  });

  it("a preview never ends inside a surrogate pair", () => {
    expect(preview("a".repeat(79) + "😀tail")).toBe("a".repeat(79));
    expect(preview("短")).toBe("短");
  });
});

describe("typewriter", () => {
  it.each<[number, number]>([
    [0, 0],
    [1, 1],
    [5, 2],
    [12, 2],
    [13, 3],
    [600, 100],
  ])("%i hidden characters: %i a frame", (hidden, step) => {
    expect(revealStep(hidden)).toBe(step);
  });

  it("never shows half of a surrogate pair", () => {
    const text = "a😀b😀";
    const seen: number[] = [];
    for (let shown = 0; shown < text.length;) seen.push((shown = nextShown(text, shown)));
    expect(seen).toEqual([3, 6]); // 2 steps of 2, each moved on past the pair it would split
    expect(nextShown("ab\uD83D", 2)).toBe(2); // the low half has not arrived yet
  });
});

describe("follow mode", () => {
  it.each<[number, boolean, number]>([
    [0, false, 0],
    [2.5, false, 2.5],
    [3, false, 1],
    [100, false, 30],
    [101, false, 31],
    [100, true, 100],
  ])("%f px left (reduced %s) moves %f", (remaining, reduced, step) => {
    expect(followStep(remaining, reduced)).toBe(step);
  });

  it.each<[string, boolean, number, number, boolean]>([
    ["scrolling up ends following", true, 50, -5, false],
    ["a move of 1 px up does not", true, 50, -1, true],
    ["up but within 2 px of the end does not", true, 2, -5, true],
    ["reaching within 2 px resumes", false, 2, 40, true],
    ["scrolling down far from the end does not resume", false, 40, 30, false],
  ])("%s", (_name, following, remaining, moved, after) => {
    expect(followAfterScroll(following, remaining, moved)).toBe(after);
  });

  it.each<[boolean, number, boolean]>([
    [false, 17, true],
    [false, 16, false],
    [true, 400, false],
  ])("jump button when following=%s and %i px left: %s", (following, remaining, shown) => {
    expect(showJumpButton(following, remaining)).toBe(shown);
  });
});

describe("composer keys", () => {
  const key = (over: Partial<Parameters<typeof sendsOnKey>[0]>) => ({ key: "Enter", shiftKey: false, isComposing: false, ...over });
  it.each<[string, Parameters<typeof sendsOnKey>[0], boolean, boolean]>([
    ["Enter sends", key({}), false, true],
    ["Shift+Enter is a new line", key({ shiftKey: true }), false, false],
    ["Enter while composing does not send", key({ isComposing: true }), false, false],
    ["Enter with the composing key code does not send", key({ keyCode: 229 }), false, false],
    ["Enter on a coarse pointer is a new line", key({}), true, false],
    ["other keys do nothing", key({ key: "a" }), false, false],
  ])("%s", (_name, event, coarse, sends) => {
    expect(sendsOnKey(event, coarse)).toBe(sends);
  });
});

describe("session popover placement", () => {
  const size = { width: 200, height: 100 };
  const view = { width: 1000, height: 800 };
  it.each<[string, { top: number; bottom: number; right: number }, number, { top: number; left: number }]>([
    ["below, right edges aligned", { top: 100, bottom: 130, right: 600 }, 1, { top: 135, left: 400 }],
    ["above near the bottom", { top: 650, bottom: 690, right: 600 }, 1, { top: 545, left: 400 }],
    ["kept 8 px inside on the left", { top: 100, bottom: 130, right: 120 }, 1, { top: 135, left: 8 }],
    ["kept 8 px inside on the right", { top: 100, bottom: 130, right: 1200 }, 1, { top: 135, left: 792 }],
    ["kept 8 px from the top", { top: 20, bottom: 700, right: 600 }, 1, { top: 8, left: 400 }],
    ["divided by the zoom", { top: 100, bottom: 130, right: 600 }, 1.25, { top: 108, left: 320 }],
  ])("%s", (_name, anchor, zoom, place) => {
    expect(placePopover(anchor, size, view, zoom)).toEqual(place);
  });
});

describe("Markdown blocks", () => {
  it.each<[string, string, number]>([
    ["paragraphs split at blank lines", "一\n\n二\n\n三", 3],
    ["a fenced block keeps its blank lines", "前\n\n```\na\n\nb\n```\n\n后", 3],
    ["an unclosed fence keeps the rest whole", "前\n\n```js\na\n\nb", 2],
    ["a table stays one block", "| a | b |\n|---|---|\n| 1 | 2 |\n\n尾", 2],
    ["indented code after a blank line stays", "    a\n\n    b", 1],
    ["empty text", "", 1],
  ])("%s", (_name, text, count) => {
    const blocks = splitBlocks(text);
    expect(blocks).toHaveLength(count);
    expect(blocks.join("")).toBe(text);
  });
});

describe("row chunks", () => {
  const ids = Array.from({ length: 400 }, (_, i) => "i" + i);
  const made = new Map<string, ConversationItem>();
  const item = (id: string) => made.get(id) ?? made.set(id, { id, role: "user", text: id }).get(id)!;
  const cut = (list: string[]) => updateChunks(null, list.map(item), false).chunks;

  it("keeps every chunk but the first when rows come in front, and all but the last when rows are added", () => {
    const base = cut(ids);
    expect(base.length).toBeGreaterThan(4);
    expect(base.flatMap((c) => c.rows.map((r) => r.key))).toEqual(ids);
    const front = cut(["e1", "e2", ...ids]);
    expect(front.slice(-(base.length - 1)).every((c, i) => sameChunk(c, base[i + 1]))).toBe(true);
    const back = cut([...ids, "n1"]);
    expect(back.slice(0, base.length - 1).every((c, i) => sameChunk(c, base[i]))).toBe(true);
  });

  it("a changed item changes only its own chunk", () => {
    const items: ConversationItem[] = ids.map((id) => ({ id, role: "assistant", text: id }));
    const before = updateChunks(null, items, true).chunks;
    const changed = items.slice();
    changed[200] = { ...changed[200], text: "new" };
    const after = updateChunks(null, changed, true).chunks;
    expect(after.filter((c, i) => !sameChunk(c, before[i])).map((c) => c.rows.some((r) => r.key === "i200"))).toEqual([true]);
  });
});

describe("chunks kept from one change to the next", () => {
  it("come out as a fresh cut would, through appends, streamed text, tool runs, changes in the middle and records in front", () => {
    let n = 0;
    const make = (role: string, extra: Partial<ConversationItem> = {}): ConversationItem => ({ id: role[0] + n++, role, text: "x", ...extra });
    let items: ConversationItem[] = [];
    let state: ChunkState | null = null;
    let busy = false;
    let seed = 7;
    const random = () => (seed = (seed * 48271) % 2147483647) / 2147483647;
    for (let step = 0; step < 600; step++) {
      const r = random();
      if (r < 0.3)
        items = [
          ...items,
          make(
            random() < 0.3 ? "user" : random() < 0.5 ? "tool" : "assistant",
            random() < 0.5 ? { tool: { callId: "c", name: "bash", result: "", status: "done", isError: false } } : {},
          ),
        ];
      else if (r < 0.6 && items.length)
        items = [...items.slice(0, -1), { ...items[items.length - 1], text: items[items.length - 1].text + "y", streaming: true }];
      else if (r < 0.7 && items.length) {
        const at = Math.floor(random() * items.length);
        items = items.map((item, i) =>
          i === at
            ? { ...item, role: random() < 0.5 ? "tool" : "assistant", tool: { callId: "c", name: "ls", result: "", status: "running", isError: false } }
            : item,
        );
      } else if (r < 0.75) items = [make("user"), make("assistant"), ...items];
      else if (r < 0.8) busy = !busy;
      state = updateChunks(state, items, busy);
      const fresh = updateChunks(null, items, busy).chunks;
      expect(state.chunks.length).toBe(fresh.length);
      state.chunks.forEach((chunk, i) => {
        expect(sameChunk(chunk, fresh[i])).toBe(true);
        expect(chunk.start).toBe(fresh[i].start);
      });
    }
    expect(items.length).toBeGreaterThan(150);
  });
});

describe("growing Markdown blocks", () => {
  const text = "前言\n\n```js\nconst a = 1;\n\nconst b = 2;\n```\n\n| a | b |\n|---|---|\n| 1 | 2 |\n\n- 一\n- 二\n\n尾声 😀 完";
  it("splits a text growing piece by piece as the whole text splits", () => {
    for (const size of [1, 3, 7]) {
      let prev = "";
      let blocks: string[] = [];
      for (let at = size; at < text.length + size; at += size) {
        const next = text.slice(0, at);
        blocks = extendBlocks(prev, blocks, next);
        expect(blocks).toEqual(splitBlocks(next));
        prev = next;
      }
    }
  });

  it("splits afresh when the text changed before its end", () => {
    expect(extendBlocks("一\n\n二", ["一\n\n", "二"], "壹\n\n二")).toEqual(["壹\n\n", "二"]);
  });
});
