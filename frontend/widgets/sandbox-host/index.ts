export { SandboxHost, WidgetSandbox, WidgetSkeleton } from "./WidgetSandbox";
export type { SandboxHostProps } from "./SandboxHost";
export { escapeScriptText, FRAME_POLICY } from "./source-document";
export { CODE_TEXTS } from "./editor-texts";
