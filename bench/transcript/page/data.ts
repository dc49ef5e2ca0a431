// The transcript the bench streams into: long replies with tables and code, like a real session.

const paragraph = (n: number) =>
  `第 ${n} 段：网关在高峰时段的 **P95 延迟** 上升到 420 ms，主要来自上游的 \`/api/orders\` 接口；` +
  "同一时段数据库连接池接近上限，慢查询日志里有三条全表扫描，建议先补索引再观察一小时。";

const table = (n: number) =>
  [
    "| 节点 | CPU | 内存 | 磁盘 | 状态 |",
    "|---|---:|---:|---:|---|",
    ...Array.from(
      { length: 6 },
      (_, i) =>
        `| web-${n}-${i} | ${(20 + ((i * 7 + n) % 60)).toFixed(1)}% | ${(30 + ((i * 11 + n) % 50)).toFixed(1)}% | ${40 + i}% | ${i % 4 ? "正常" : "**偏高**"} |`,
    ),
  ].join("\n");

const code = (n: number) =>
  ["```bash", `# 第 ${n} 步：查看连接数与慢查询`, "ss -s", "mysql -e 'SHOW PROCESSLIST' | head -n 20", "tail -n 50 /var/log/mysql/slow.log", "```"].join("\n");

/** A long reply in Markdown: paragraphs, a table and a code block, `parts` times over. */
export function longReply(parts: number, seed = 0): string {
  const blocks: string[] = [];
  for (let i = 0; i < parts; i++) {
    const n = seed * 100 + i + 1;
    blocks.push(paragraph(n), table(n), code(n), `- 已检查 ${n} 项\n- 待处理 ${n % 3} 项`);
  }
  return blocks.join("\n\n");
}

export interface BenchItem {
  id: string;
  role: string;
  text: string;
  at: string;
}

/** `count` items alternating prompt and reply, the replies long. */
export function makeItems(count: number): BenchItem[] {
  const at = new Date(Date.UTC(2026, 11, 1, 8)).toISOString();
  return Array.from({ length: count }, (_, i) =>
    i % 2 === 0
      ? { id: "u" + i, role: "user", text: `第 ${i / 2 + 1} 个问题：帮我看看网关和数据库的状况`, at }
      : { id: "a" + i, role: "assistant", text: longReply(2, i), at },
  );
}
