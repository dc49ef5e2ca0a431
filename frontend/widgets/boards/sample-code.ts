/** The sample board code offered by "使用示例代码": a grid of the board's cards. */
export const SAMPLE_BOARD_CODE = `function Widget({ ctx }) {
  const { cards = [], services = [], logs = [] } = ctx.widget || {};
  const { TimeChart, theme } = ctx;
  return (
    <div style={{ display: "grid", gap: 16 }}>
      <div>{services.length} 项服务 · {logs.length} 条任务</div>
      {cards.map((card) => (
        <section key={card.id} style={{ background: theme.panel, borderRadius: 12, padding: 18 }}>
          <h3 style={{ margin: "0 0 8px" }}>{card.title}</h3>
          {Array.isArray(card.series) ? (
            <TimeChart series={card.series} unit={card.unit} />
          ) : (
            <strong>{card.value} {card.unit}</strong>
          )}
        </section>
      ))}
    </div>
  );
}
`;
