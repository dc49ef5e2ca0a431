import { PendingPage } from "./PendingPage";

export default function BoardsPage() {
  return <PendingPage title="看板" />;
}
