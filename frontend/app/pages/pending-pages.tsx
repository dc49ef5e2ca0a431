import { PendingPage } from "./PendingPage";

// The signed-in pages, each a named stand-in until its own work lands.

export const HealthPage = () => <PendingPage title="全局架构" />;
