import { Plus } from "lucide-react";
import { lazy, Suspense, useState } from "react";

// The dialog belongs to the projects list and is fetched on the first click.
const NewProjectDialog = lazy(() => import("../../projects/list").then((m) => ({ default: m.NewProjectDialog })));

/** The compact project entry: one new-project button that opens the new-project dialog. */
export function NewProjectButton() {
  const [open, setOpen] = useState(false);
  return (
    <>
      <button type="button" className="button primary topbar-new" aria-label="新建项目" onClick={() => setOpen(true)}>
        <Plus size={16} aria-hidden />
        <span>新建项目</span>
      </button>
      {open && (
        <Suspense fallback={null}>
          <NewProjectDialog onClose={() => setOpen(false)} />
        </Suspense>
      )}
    </>
  );
}
