import { PendingPage } from "./PendingPage";

export default function SettingsPage() {
  return <PendingPage title="设置" />;
}
