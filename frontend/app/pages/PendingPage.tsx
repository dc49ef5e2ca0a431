import { Construction } from "lucide-react";
import { EmptyState } from "../../core/ui/EmptyState";

/** Stands in for a page that is not built yet, naming it. */
export function PendingPage({ title }: { title: string }) {
  return (
    <div className="page pending-page" data-pending-page={title}>
      <h1 className="page-title">{title}</h1>
      <div className="panel">
        <EmptyState icon={Construction} title={`${title} · 建设中`} text="这个页面还在开发，完成后会出现在这里。" />
      </div>
    </div>
  );
}
