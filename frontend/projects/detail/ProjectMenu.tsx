import { Ellipsis } from "lucide-react";
import { useId, useRef, useState } from "react";
import { onMenuKey } from "../../core/ui";

export interface ProjectMenuItem {
  label: string;
  onChoose: () => void;
  danger?: boolean;
  /** Shown but not offered, with the reason as its tooltip. */
  unavailable?: string;
}

/** "更多": the project operations; the list closes when the pointer leaves it, on Escape and on a choice. */
export function ProjectMenu({ items }: { items: ProjectMenuItem[] }) {
  const [open, setOpen] = useState(false);
  const id = useId();
  const button = useRef<HTMLButtonElement>(null);
  const list = useRef<HTMLDivElement>(null);
  const close = (refocus: boolean) => {
    setOpen(false);
    if (refocus) button.current?.focus();
  };
  return (
    <div className="project-menu" onMouseLeave={() => open && close(false)}>
      <button
        ref={button}
        type="button"
        className="button"
        aria-haspopup="menu"
        aria-expanded={open}
        aria-controls={open ? id : undefined}
        onClick={() => {
          setOpen(!open);
          if (!open) requestAnimationFrame(() => list.current?.querySelector<HTMLButtonElement>("[role=menuitem]:not(:disabled)")?.focus());
        }}
      >
        <Ellipsis size={16} aria-hidden />
        更多
      </button>
      {open ? (
        <div ref={list} id={id} className="menu-list project-menu-list" role="menu" aria-label="项目操作" onKeyDown={(e) => onMenuKey(e, list.current, close)}>
          {items.map((item) => (
            <button
              key={item.label}
              type="button"
              role="menuitem"
              className={item.danger ? "danger" : undefined}
              disabled={item.unavailable !== undefined}
              title={item.unavailable}
              onClick={() => {
                close(true);
                item.onChoose();
              }}
            >
              {item.label}
            </button>
          ))}
        </div>
      ) : null}
    </div>
  );
}
