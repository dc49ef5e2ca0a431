/** Shown at the root until the application shell lands. */
export function Placeholder() {
  return (
    <main
      style={{
        fontFamily: '"IBM Plex Sans", "PingFang SC", "Noto Sans CJK SC", "Microsoft YaHei", system-ui, sans-serif',
        color: "var(--text)",
        background: "var(--bg)",
        position: "fixed",
        inset: 0,
        overflow: "auto",
        padding: 48,
      }}
    >
      <h1 style={{ fontWeight: 600 }}>Tervala</h1>
      <p>客户端正在建设中。</p>
    </main>
  );
}
