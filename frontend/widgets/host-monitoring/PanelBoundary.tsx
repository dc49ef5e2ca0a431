import type { ReactNode } from "react";
import { PanelBoundary as Boundary } from "../../core/ui";

const notice = () => "此面板显示出错";

/** Keeps a render error inside its monitoring panel, which then says so; the page goes on. */
export function PanelBoundary({ children }: { children: ReactNode }) {
  return <Boundary notice={notice}>{children}</Boundary>;
}
