import { PendingPage } from "./PendingPage";

export default function ExternalAgentPage() {
  return <PendingPage title="外置 Agent" />;
}
