import { PendingPage } from "./PendingPage";

// The signed-in pages, each a named stand-in until its own work lands.

export const HealthPage = () => <PendingPage title="全局架构" />;

export function StatusBoardPage({ token }: { token: string }) {
  // The share token is a credential: it is handed on, never shown.
  return (
    <main className="status-pending" data-has-token={token !== ""}>
      <PendingPage title="公开状态页" />
    </main>
  );
}
