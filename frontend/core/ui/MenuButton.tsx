import { useId, useRef, useState, type ReactNode } from "react";
import { onMenuKey } from "./menu-keys";

export interface MenuItem {
  label: string;
  onChoose: () => void;
  danger?: boolean;
  /** Shown but not offered, with the reason as its tooltip. */
  unavailable?: string;
}

export interface MenuButtonProps {
  /** What the button shows (icon and text). */
  children: ReactNode;
  /** The menu's accessible name. */
  menuLabel: string;
  items: readonly MenuItem[];
  className?: string;
  buttonClassName?: string;
  listClassName?: string;
}

/**
 * A button that opens a menu of choices: the first offered item takes focus, arrows and Escape
 * work in the list, and it closes when the pointer leaves it, on Escape and on a choice
 * (focus back on the button).
 */
export function MenuButton({ children, menuLabel, items, className, buttonClassName = "button", listClassName = "" }: MenuButtonProps) {
  const [open, setOpen] = useState(false);
  const id = useId();
  const button = useRef<HTMLButtonElement>(null);
  const list = useRef<HTMLDivElement>(null);
  const close = (refocus: boolean) => {
    setOpen(false);
    if (refocus) button.current?.focus();
  };
  return (
    <div className={className} onMouseLeave={() => open && close(false)}>
      <button
        ref={button}
        type="button"
        className={buttonClassName}
        aria-haspopup="menu"
        aria-expanded={open}
        aria-controls={open ? id : undefined}
        onClick={() => {
          setOpen(!open);
          if (!open) requestAnimationFrame(() => list.current?.querySelector<HTMLButtonElement>("[role=menuitem]:not(:disabled)")?.focus());
        }}
      >
        {children}
      </button>
      {open ? (
        <div
          ref={list}
          id={id}
          className={`menu-list ${listClassName}`.trim()}
          role="menu"
          aria-label={menuLabel}
          onKeyDown={(e) => onMenuKey(e, list.current, close)}
        >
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
