import { Ellipsis } from "lucide-react";
import { useId, useRef, type KeyboardEvent } from "react";
import type { MenuItem, MenuKey } from "./panel-layout";

export interface WidgetMenuProps {
  items: MenuItem[];
  open: boolean;
  onOpenChange: (open: boolean) => void;
  onChoose: (key: MenuKey) => void;
}

/** The ellipsis button and its small floating list; it closes when the pointer leaves or an item is chosen. */
export function WidgetMenu({ items, open, onOpenChange, onChoose }: WidgetMenuProps) {
  const id = useId();
  const button = useRef<HTMLButtonElement>(null);
  const list = useRef<HTMLDivElement>(null);

  const close = (refocus: boolean) => {
    onOpenChange(false);
    if (refocus) button.current?.focus();
  };
  const onKey = (e: KeyboardEvent) => {
    const entries = [...(list.current?.querySelectorAll<HTMLButtonElement>("[role=menuitem]") ?? [])];
    const at = entries.indexOf(document.activeElement as HTMLButtonElement);
    if (e.key === "Escape" && open) {
      e.preventDefault();
      close(true);
    } else if (!open) {
      return;
    } else if (e.key === "ArrowDown" || e.key === "ArrowUp") {
      e.preventDefault();
      const step = e.key === "ArrowDown" ? 1 : -1;
      entries[(at + step + entries.length) % entries.length]?.focus();
    }
  };

  return (
    <div className="widget-menu" onMouseLeave={() => open && close(false)} onKeyDown={onKey}>
      <button
        ref={button}
        type="button"
        className="widget-menu-button"
        aria-label="组件菜单"
        aria-haspopup="menu"
        aria-expanded={open}
        aria-controls={open ? id : undefined}
        onClick={() => onOpenChange(!open)}
        onKeyDown={(e) => {
          if (e.key === "ArrowDown" && !open) {
            e.preventDefault();
            onOpenChange(true);
            requestAnimationFrame(() => list.current?.querySelector<HTMLButtonElement>("[role=menuitem]")?.focus());
          }
        }}
      >
        <Ellipsis size={16} aria-hidden="true" />
      </button>
      {open ? (
        <div ref={list} id={id} className="menu-list" role="menu" aria-label="组件菜单">
          {items.map((item) => (
            <button
              key={item.key}
              type="button"
              role="menuitem"
              className={item.danger ? "danger" : undefined}
              onClick={() => {
                close(true);
                onChoose(item.key);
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
