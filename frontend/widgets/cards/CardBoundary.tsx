import type { ReactNode } from "react";
import { PanelBoundary } from "../../core/ui";

const notice = (error: Error) => "组件显示出错：" + error.message;

/** Keeps a body that fails to render inside its own card; new data may render again. */
export function CardBoundary({ children, resetKey }: { children: ReactNode; resetKey?: unknown }) {
  return (
    <PanelBoundary resetKey={resetKey} notice={notice}>
      {children}
    </PanelBoundary>
  );
}
