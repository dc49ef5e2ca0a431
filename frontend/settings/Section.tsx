import type { LucideIcon } from "lucide-react";
import { useId, type ReactNode } from "react";
import { PanelBoundary } from "../core/ui";

export interface SectionProps {
  icon: LucideIcon;
  title: string;
  description?: string;
  children: ReactNode;
}

/** One panel of the settings column: icon, title, a one-line description, and its body. */
export function Section({ icon: Icon, title, description, children }: SectionProps) {
  const id = useId();
  return (
    <section className="panel settings-section" aria-labelledby={id}>
      <header className="settings-section-head">
        <Icon size={18} className="settings-section-icon" aria-hidden />
        <div>
          <h2 id={id}>{title}</h2>
          {description && <p className="muted">{description}</p>}
        </div>
      </header>
      <PanelBoundary>{children}</PanelBoundary>
    </section>
  );
}
