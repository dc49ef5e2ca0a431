import type { KeyboardEvent } from "react";

/**
 * Keys inside an open menu: the arrows move between its enabled items (wrapping), Escape closes
 * it; `close` is told to give focus back to the menu's button.
 */
export function onMenuKey(e: KeyboardEvent, list: HTMLElement | null, close: (refocus: boolean) => void): void {
  const entries = [...(list?.querySelectorAll<HTMLButtonElement>("[role=menuitem]:not(:disabled)") ?? [])];
  const at = entries.indexOf(document.activeElement as HTMLButtonElement);
  if (e.key === "Escape") {
    e.preventDefault();
    close(true);
  } else if (e.key === "ArrowDown" || e.key === "ArrowUp") {
    e.preventDefault();
    const step = e.key === "ArrowDown" ? 1 : -1;
    entries[(at + step + entries.length) % entries.length]?.focus();
  }
}
