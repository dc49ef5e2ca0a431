/** Shown at the root until the application shell lands. */
export function Placeholder() {
  return (
    <main style={{ fontFamily: "system-ui, sans-serif", padding: 48 }}>
      <h1>Tervala</h1>
      <p>客户端正在建设中。</p>
    </main>
  );
}
