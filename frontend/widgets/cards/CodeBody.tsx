import { Code } from "lucide-react";
import { EmptyState } from "../../core/ui";

// PENDING: display code runs in the widget sandbox (widgets/sandbox-host), which is not on the
// main branch yet. Until it lands a widget with code shows this empty state, never its code's
// result faked and never the built-in body the code replaces.

export interface CodeBodyProps {
  code: string;
  data: unknown;
  title: string;
  unit?: string;
  height?: number;
}

export function CodeBody({ height }: CodeBodyProps) {
  return (
    <div style={height ? { minHeight: height } : undefined}>
      <EmptyState icon={Code} title="自定义代码暂不可用" text="组件沙箱尚未接入此版本。" />
    </div>
  );
}
