// A project memory as the Agent writes it: sections imported from documents on several hosts,
// each preceded by its source marker, with lists, commands, tables and emphasis.

function lcg(seed: number): () => number {
  let state = seed;
  return () => (state = (state * 16807) % 2147483647) / 2147483647;
}

/** One imported section: its source marker, then about 100 bytes of Markdown. */
function section(n: number, rand: () => number): string {
  const host = `hk-web-${(n % 7) + 1}`;
  const lines = [`<!-- source: ${host}:/srv/app-${n % 13}/AGENTS.md#L${n * 3} -->`, `> 值班：运维 ${n % 5} 组`, ""];
  switch (n % 4) {
    case 0:
      lines.push(`## 第 ${n} 节 · ${host} 部署`, "", `发布前**先**确认队列为空，再执行 \`make deploy-${n}\`。`, "");
      break;
    case 1:
      lines.push(`- 重启 \`worker-${n}\` 前检查 *skill* 任务`, `- 日志保留 ${Math.round(rand() * 14) + 1} 天`, "");
      break;
    case 2:
      lines.push("| 项 | 值 |", "|---|---:|", `| 并发 | ${Math.round(rand() * 16)} |`, `| 超时 | ${Math.round(rand() * 60)} s |`, "");
      break;
    default:
      lines.push("```bash", `ssh ${host} 'docker logs --tail 50 api-${n}'`, "```", "");
  }
  return lines.join("\n");
}

/** A memory of `comments` sections: 200 make about 30 KB, 2,000 about 300 KB. */
export function makeRunbook(comments: number): string {
  const rand = lcg(11);
  const parts = ["# 运维手册", ""];
  for (let n = 0; n < comments; n++) parts.push(section(n, rand));
  return parts.join("\n");
}

/** A hostile memory of `bytes`: source openers that are never closed, over and over. */
export function makeUnclosed(bytes: number): string {
  const unit = "<!-- source: 未闭合 ";
  return "# 手册\n\n" + unit.repeat(Math.ceil(bytes / new TextEncoder().encode(unit).length));
}

export const kb = (text: string) => new TextEncoder().encode(text).length / 1000;
