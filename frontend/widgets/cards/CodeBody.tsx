import { WidgetSandbox } from "../sandbox-host";

export interface CodeBodyProps {
  code: string;
  data: unknown;
  title: string;
  unit?: string;
  height?: number;
}

/** Display code in the widget sandbox; the sandbox shows a skeleton of the height while it loads. */
export function CodeBody({ code, data, title, unit, height }: CodeBodyProps) {
  return <WidgetSandbox code={code} data={data} title={title} unit={unit} height={height} />;
}
