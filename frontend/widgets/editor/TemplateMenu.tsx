import { ChevronDown } from "lucide-react";
import { useId, useRef, useState } from "react";
import { onMenuKey } from "../../core/ui";
import { CODE_TEMPLATES, type CodeTemplate } from "./templates";

/** "载入模板": a menu of the code templates; choosing one hands it on. */
export function TemplateMenu({ onChoose }: { onChoose: (template: CodeTemplate) => void }) {
  const [open, setOpen] = useState(false);
  const id = useId();
  const button = useRef<HTMLButtonElement>(null);
  const list = useRef<HTMLDivElement>(null);
  const close = (refocus: boolean) => {
    setOpen(false);
    if (refocus) button.current?.focus();
  };
  return (
    <div className="editor-template-menu" onMouseLeave={() => open && close(false)}>
      <button
        ref={button}
        type="button"
        className="button small"
        aria-haspopup="menu"
        aria-expanded={open}
        aria-controls={open ? id : undefined}
        onClick={() => {
          setOpen(!open);
          if (!open) requestAnimationFrame(() => list.current?.querySelector<HTMLButtonElement>("[role=menuitem]")?.focus());
        }}
      >
        载入模板
        <ChevronDown size={14} aria-hidden />
      </button>
      {open ? (
        <div ref={list} id={id} className="menu-list" role="menu" aria-label="载入模板" onKeyDown={(e) => onMenuKey(e, list.current, close)}>
          {CODE_TEMPLATES.map((t) => (
            <button
              key={t.label}
              type="button"
              role="menuitem"
              onClick={() => {
                close(true);
                onChoose(t);
              }}
            >
              {t.label}
            </button>
          ))}
        </div>
      ) : null}
    </div>
  );
}
