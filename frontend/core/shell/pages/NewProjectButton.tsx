import { Plus } from "lucide-react";
import { useState } from "react";
import { Modal } from "../../ui/Modal";
import { PendingPage } from "./PendingPage";

/** The compact project entry: one new-project button (the dialog itself is still to come). */
export function NewProjectButton() {
  const [open, setOpen] = useState(false);
  return (
    <>
      <button type="button" className="button primary topbar-new" aria-label="新建项目" onClick={() => setOpen(true)}>
        <Plus size={16} aria-hidden />
        <span>新建项目</span>
      </button>
      {open && (
        <Modal title="新建项目" onClose={() => setOpen(false)}>
          <PendingPage title="新建项目" />
        </Modal>
      )}
    </>
  );
}
