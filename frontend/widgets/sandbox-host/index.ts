export { WidgetSandbox, WidgetSkeleton } from "./WidgetSandbox";
export type { SandboxHostProps } from "./SandboxHost";
export { frameHeight } from "./frame-height";
