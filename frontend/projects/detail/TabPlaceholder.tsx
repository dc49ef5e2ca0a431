import { Construction } from "lucide-react";
import { EmptyState } from "../../core/ui";

/** A tab whose content is still being built, marked as such. */
export function TabPlaceholder({ label }: { label: string }) {
  return (
    <div className="panel tab-pending" data-pending-tab={label}>
      <EmptyState icon={Construction} title={`${label} · 建设中`} text="这个标签页还在开发，完成后会出现在这里。" />
    </div>
  );
}
