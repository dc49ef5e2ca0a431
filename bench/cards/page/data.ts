import type { CardWidget } from "../../../frontend/widgets/cards";

/** A small deterministic generator, so every run draws the same shapes. */
function lcg(seed: number) {
  let s = seed >>> 0;
  return () => {
    s = (s * 1664525 + 1013904223) >>> 0;
    return s / 2 ** 32;
  };
}

const START = 1_772_812_800;

/** 50 chart cards of 2,000 points each and one table card of 10,000 rows, as a board answer. */
export function makeBoard(seed = 1): CardWidget[] {
  const rand = lcg(seed);
  const charts: CardWidget[] = Array.from({ length: 50 }, (_, k) => {
    let v = 20 + rand() * 40;
    const points = Array.from({ length: 2000 }, (_, i) => ({ t: START + i * 60, v: Math.round((v = Math.max(0, v + (rand() - 0.5) * 6)) * 100) / 100 }));
    return {
      id: `chart_${k}`,
      projectId: "p1",
      type: "chart",
      title: `图表 ${k + 1}`,
      size: "md",
      pinned: false,
      order: k,
      config: { kind: k % 3 === 0 ? "line" : "area", unit: "%" },
      data: { series: [{ metric: k % 2 ? "srv.cpu_pct" : "srv.mem_pct", label: "指标", points }], from: START, to: START + 1999 * 60, range: "24h" },
      updatedAt: "2026-03-07T00:00:00Z",
    };
  });
  const rows = Array.from({ length: 10_000 }, (_, i) => ({
    host: `host-${i}`,
    cpu: Math.round(rand() * 1000) / 10,
    conn: Math.round(rand() * 5000),
    region: i % 2 ? "hk" : "sh",
  }));
  const table: CardWidget = {
    id: "table",
    projectId: "p1",
    type: "table",
    title: "实例清单",
    size: "xl",
    pinned: false,
    order: 50,
    config: {},
    data: { rows },
    updatedAt: "2026-03-07T00:00:00Z",
  };
  return [...charts, table];
}

/** About 20 KB of a typical operations reply: headings, lists, task lists, tables, code, links, footnotes. */
export function makeReply(targetBytes = 20_000): string {
  const rand = lcg(7);
  const parts: string[] = [];
  let n = 0;
  const size = () => new TextEncoder().encode(parts.join("\n")).length;
  while (size() < targetBytes) {
    n++;
    parts.push(
      `## 第 ${n} 项：hk-web-${n} 巡检`,
      "",
      `CPU 在过去 24 小时的峰值为 **${(40 + rand() * 50).toFixed(1)}%**，内存使用稳定在 *${(50 + rand() * 30).toFixed(0)}%*，~~磁盘告警~~已在 ${n} 小时前恢复。详见 [监控面板](https://example.com/d/${n}) 与 https://status.example.com/${n} ，参考脚注[^n${n}]。`,
      "",
      "- [x] 检查证书有效期",
      "- [ ] 清理 `/var/log` 下的旧日志",
      `- 重启 \`worker-${n}\` 后队列积压从 ${Math.round(rand() * 900)} 降到 0`,
      "",
      "| 指标 | 当前 | 峰值 | 阈值 | 状态 |",
      "|---|---:|---:|---:|---|",
      ...Array.from({ length: 4 }, (_, i) => `| metric_${i} | ${(rand() * 100).toFixed(1)} | ${(rand() * 100).toFixed(1)} | 90 | ${i % 2 ? "正常" : "注意"} |`),
      "",
      "```bash",
      `ssh hk-web-${n} 'df -h / && systemctl status nginx --no-pager | head -5'`,
      "```",
      "",
      `> 建议：把 hk-web-${n} 的日志轮转周期从 7 天改为 3 天。`,
      "",
      `[^n${n}]: 数据来自第 ${n} 次采集。`,
      "",
    );
  }
  return parts.join("\n");
}
