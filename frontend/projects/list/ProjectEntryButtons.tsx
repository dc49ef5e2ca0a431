import { Plus, Sparkles } from "lucide-react";
import { useState } from "react";
import { Link } from "react-router-dom";
import { usePaletteIntent } from "../../core/palette/intent";
import { NewProjectDialog } from "./NewProjectDialog";

export interface ProjectEntryButtonsProps {
  /** Only the new-project button (the top bar's form on the overview). */
  compact?: boolean;
}

/** "Agent 接入" (absent when compact) and "新建项目", which opens the new-project dialog. */
export function ProjectEntryButtons({ compact = false }: ProjectEntryButtonsProps) {
  const [open, setOpen] = useState(false);
  // "新建项目" in the palette opens the dialog of the page's own buttons (not the top bar's).
  usePaletteIntent(compact ? "" : "new-project", () => setOpen(true));
  return (
    <div className="project-entry">
      {!compact && (
        <Link to="/agent" className="button">
          <Sparkles size={16} aria-hidden />
          Agent 接入
        </Link>
      )}
      <button type="button" className="button primary" aria-label="新建项目" onClick={() => setOpen(true)}>
        <Plus size={16} aria-hidden />
        <span>新建项目</span>
      </button>
      {open && <NewProjectDialog onClose={() => setOpen(false)} />}
    </div>
  );
}
