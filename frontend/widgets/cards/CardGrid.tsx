import type { ReactNode } from "react";
import "./cards.css";

/** The board grid: 12 columns with 12 px gaps; each widget panel spans by its size and view. */
export function CardGrid({ children, label }: { children: ReactNode; label?: string }) {
  return (
    <div className="grid" aria-label={label} role={label ? "region" : undefined}>
      {children}
    </div>
  );
}
