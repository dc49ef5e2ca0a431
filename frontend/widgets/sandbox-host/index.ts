export { WidgetSandbox, WidgetSkeleton } from "./WidgetSandbox";
export type { SandboxHostProps } from "./SandboxHost";
export { frameHeight } from "./frame-height";
export { escapeScriptText, FRAME_POLICY } from "./source-document";
