// The public answer of a large board: 50 services (4,500 day cells), 20 servers, 10 trend cards
// of 1,440 points each and 5 number cards drawn by their own card code.

function lcg(seed) {
  let s = seed >>> 0;
  return () => {
    s = (s * 1664525 + 1013904223) >>> 0;
    return s / 2 ** 32;
  };
}

export const AT = Date.UTC(2026, 2, 10, 6, 0, 0) / 1000;
const TODAY = Math.floor((AT + 28800) / 86400);

const CARD_CODE = `function Widget({ ctx }) {
  return <div style={{ fontSize: 28, fontWeight: 600 }}>{ctx.fmt(ctx.widget.value)} <small>{ctx.unit}</small></div>;
}`;

// Whole-page code: one line per service and a grid of the cards' latest values.
const BOARD_CODE = `function Widget({ ctx }) {
  const { services = [], cards = [], at } = ctx.widget;
  return (
    <div>
      <p>{at}</p>
      {services.map((s) => <div key={s.name}>{s.name} · {s.days.length} 天</div>)}
      {cards.map((c) => <div key={c.id}>{c.title} {ctx.fmt(c.value ?? (c.series?.[0]?.points.at(-1)?.v))}</div>)}
    </div>
  );
}`;

/** The answer at `at` (seconds); a later `at` is the 30 s refresh, with today's samples grown. */
export function makeAnswer(at = AT, seed = 1, boardCode = false) {
  const rand = lcg(seed);
  const grown = Math.round((at - AT) / 30);
  const services = Array.from({ length: 50 }, (_, k) => ({
    name: `服务 ${k + 1}`,
    status: k % 17 === 3 ? "warn" : "ok",
    lastRun: new Date((AT - 40) * 1000).toISOString(),
    days: Array.from({ length: 90 }, (_, i) => {
      const day = TODAY - 89 + i;
      return { day, ok: day === TODAY ? 200 + grown : 288, warn: (i + k) % 41 === 7 ? 3 : 0, down: (i * 3 + k) % 97 === 11 ? 1 : 0 };
    }),
  }));
  const servers = Array.from({ length: 20 }, (_, k) => ({
    id: `srv_${k}`,
    name: `node-${k + 1}`,
    host: "•••.•••.•••.•••",
    status: "ok",
    monitor: {
      lastRun: new Date((AT - 30) * 1000).toISOString(),
      lastValues: { cpu_pct: 10 + k * 3, mem_pct: 40 + k, disk_pct: 55, mem_used_mb: 4000 + k * 10, mem_total_mb: 8192, disk_total_gb: 200 },
    },
  }));
  const trends = Array.from({ length: 10 }, (_, k) => {
    let v = 30 + rand() * 40;
    const points = Array.from({ length: 1440 }, (_, i) => ({ t: AT - 86400 + i * 60, v: Math.round((v = Math.max(0, v + (rand() - 0.5) * 4)) * 100) / 100 }));
    return { id: `trend_${k}`, type: "chart", title: `趋势 ${k + 1}`, unit: "%", series: [{ label: "指标", points }] };
  });
  const coded = Array.from({ length: 5 }, (_, k) => ({
    id: `coded_${k}`,
    type: "stat",
    title: `数值 ${k + 1}`,
    unit: "次",
    value: 1000 * (k + 1),
    style: { code: CARD_CODE },
  }));
  return {
    title: "大型看板",
    ...(boardCode ? { design: { code: BOARD_CODE } } : {}),
    at: new Date(at * 1000).toISOString(),
    tasks: false,
    logs: [],
    services,
    servers,
    graph: null,
    cards: [...coded, ...trends],
  };
}
