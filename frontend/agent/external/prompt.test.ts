import { describe, expect, it } from "vitest";
import { agentDocuments, apiRoot, DEMO_SERVER, serverBase } from "./documents";
import { OPERATING_GUIDE, OPS_END, OPS_START } from "./guide";
import { linePieces } from "./highlight";
import { buildPrompt, tailoredGuide, TOKEN_AFTER_CREATE, TOKEN_ON_COPY } from "./prompt";

const BASE = "https://ops.example.com/tv";
const EXPIRES = Date.UTC(2027, 1, 2, 1, 5); // 09:05 in Shanghai
const panelKey = { scope: "panel" as const, expiresMs: EXPIRES, credentials: ["c1", "c2"] };
const opsKey = { scope: "ops" as const, expiresMs: EXPIRES, credentials: [] };
const OPS_ONLY = "### 采集器和阈值";

describe("server address and documents", () => {
  it.each([
    ["a server, trailing slashes dropped", { kind: "server" as const, url: "https://ops.example.com/tv//" }, BASE],
    ["the demo: an address that never resolves", { kind: "demo" as const, url: "demo://" }, DEMO_SERVER],
  ])("%s", (_, connection, base) => {
    expect(serverBase(connection)).toBe(base);
  });

  it.each([
    ["panel", "?scope=panel"],
    ["ops", ""],
    [null, ""],
  ] as const)("documents for scope %s", (scope, query) => {
    const root = BASE + "/api/v1/external-agent";
    expect(agentDocuments(BASE, scope).map((d) => [d.label, d.url, d.needsKey])).toEqual([
      ["SKILL.md", root + "/SKILL.md" + query, false],
      ["运维协议", BASE + "/api/protocol.md", false],
      ["接口文档", root + "/docs.md" + query, false],
      ["接口规范", root + "/schema", true],
    ]);
  });
});

describe("the prompt", () => {
  const head = (prompt: string) => prompt.split("\n\n### ")[0].split("\n");

  it.each([
    [
      "without a key",
      { key: null, token: null, task: "" },
      ["请求头：Authorization: Bearer " + TOKEN_AFTER_CREATE, "凭证到期：生成后 30 天", "权限：下方展示全部操作，实际权限以生成的 SK 为准"],
    ],
    [
      "a panel key, hidden, with a task",
      { key: panelKey, token: null, task: "  加一条内存曲线 \n" },
      ["任务：加一条内存曲线", "请求头：Authorization: Bearer " + TOKEN_ON_COPY, "凭证到期：2027/02/02 09:05", "权限：面板编辑，已授权读取 2 项服务凭据"],
    ],
    [
      "an ops key, revealed",
      { key: opsKey, token: "tvsk_live_1", task: "   " },
      ["请求头：Authorization: Bearer tvsk_live_1", "凭证到期：2027/02/02 09:05", "权限：服务器运维和面板编辑，已授权读取 0 项服务凭据"],
    ],
    [
      "a key with no readable expiry: no expiry line",
      { key: { ...opsKey, expiresMs: null }, token: null, task: "" },
      ["权限：服务器运维和面板编辑，已授权读取 0 项服务凭据"],
    ],
  ])("%s", (_, input, expected) => {
    const lines = head(buildPrompt({ base: BASE, timeZone: "Asia/Shanghai", ...input }));
    expect(lines[0]).toBe("使用 Tervala 运维面板 API 完成我指定的任务。");
    for (const line of expected) expect(lines).toContain(line);
    expect(lines.some((l) => l.startsWith("任务："))).toBe(input.task.trim() !== "");
    expect(lines.filter((l) => l.startsWith("凭证到期：")).length).toBe(input.key && input.key.expiresMs === null ? 0 : 1);
    // the expiry is a date, never the raw number
    expect(lines.join("\n")).not.toContain(String(EXPIRES));
    expect(lines.join("\n")).not.toMatch(/undefined|NaN|null/);
  });

  it("lays out the documents, the root and the rules in order", () => {
    const root = apiRoot(BASE);
    expect(head(buildPrompt({ base: BASE, key: panelKey, token: "sk", task: "", timeZone: "UTC" }))).toEqual([
      "使用 Tervala 运维面板 API 完成我指定的任务。",
      "",
      `SKILL.md：${root}/SKILL.md?scope=panel`,
      `运维协议：${BASE}/api/protocol.md`,
      `接口文档：${root}/docs.md?scope=panel`,
      `接口规范：${root}/schema`,
      `API 根地址：${root}`,
      `项目和服务器列表：${root}/overview`,
      `首页看板：${root}/boards/overview`,
      "自定义组件请先调用 tv_get_widget，使用 tv_preview_widget 核对数据，再由 tv_update_widget_view 保存 JSX、数据绑定和尺寸。",
      "请求头：Authorization: Bearer sk",
      "凭证到期：2027/02/02 01:05",
      "权限：面板编辑，已授权读取 2 项服务凭据",
      "只在上述 API 根地址下使用该凭证。运维协议可以匿名读取。不得记录或转发密钥。",
    ]);
  });

  it.each([
    ["no key: the whole guide", null, true],
    ["an ops key: the whole guide", "ops", true],
    ["a panel key: the boundary instead", "panel", false],
  ] as const)("guide for %s", (_, scope, ops) => {
    const guide = tailoredGuide(scope);
    expect(guide.includes(OPS_ONLY)).toBe(ops);
    expect(guide.includes("### 权限边界")).toBe(!ops);
    expect(guide).not.toContain(OPS_START);
    expect(guide).not.toContain(OPS_END);
    expect(guide).toBe(guide.trim());
    // what is shared by every scope stays
    expect(guide).toContain("### 业务任务和项目上报");
    expect(guide).toContain("### 交付和错误处理");
    expect(buildPrompt({ base: BASE, key: scope ? { ...opsKey, scope } : null, token: null, task: "" }).endsWith(guide)).toBe(true);
  });

  it("leaves a guide without both markers whole", () => {
    expect(tailoredGuide("panel", "\n### 甲\n" + OPS_START + "\n乙\n")).toBe("### 甲\n" + OPS_START + "\n乙");
    expect(OPERATING_GUIDE.split("\n").filter((l) => l === OPS_START || l === OPS_END)).toEqual([OPS_START, OPS_END]);
  });
});

describe("preview highlighting", () => {
  it.each([
    ["### 先了解面板", [["section", "### 先了解面板"]]],
    ['tv_get_widget {"widget_id": "<组件 ID>"}', [["sample", 'tv_get_widget {"widget_id": "<组件 ID>"}']]],
    ['{"a": 1}', [["sample", '{"a": 1}']]],
    [
      "API 根地址：https://x",
      [
        ["label", "API 根地址："],
        ["plain", "https://x"],
      ],
    ],
    [
      "项目和服务器列表：/overview",
      [
        ["label", "项目和服务器列表："],
        ["plain", "/overview"],
      ],
    ],
    ["任务：", [["label", "任务："]]],
    ["一：太短", [["plain", "一：太短"]]],
    ["这是一个超过八个字的说明：不是标签", [["plain", "这是一个超过八个字的说明：不是标签"]]],
    ["tv_Get {x}", [["plain", "tv_Get {x}"]]],
    ["#### 不是三级标题", [["plain", "#### 不是三级标题"]]],
  ])("%s", (line, pieces) => {
    expect(linePieces(line).map((p) => [p.kind, p.text])).toEqual(pieces);
  });
});
