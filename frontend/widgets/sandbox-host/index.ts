export { WidgetSandbox, WidgetSkeleton } from "./WidgetSandbox";
export type { SandboxHostProps } from "./SandboxHost";
export { escapeScriptText, FRAME_POLICY } from "./source-document";
