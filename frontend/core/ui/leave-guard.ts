import { useEffect } from "react";

// Unsaved work that leaving would throw away. A view with such work names it with `useLeaveGuard`;
// the window's unload, a click on a link and a page's own switches (`confirmLeave`) then ask first.

const guards = new Set<string>();

/** Asks about each unsaved piece of work; false when the user chose to stay. */
export function confirmLeave(confirm: (text: string) => boolean = (text) => window.confirm(text)): boolean {
  for (const text of guards) if (!confirm(text)) return false;
  return true;
}

function leavesPage(event: MouseEvent): boolean {
  if (event.defaultPrevented || event.button !== 0 || event.metaKey || event.ctrlKey || event.shiftKey || event.altKey) return false;
  const link = event.target instanceof Element ? event.target.closest("a[href]") : null;
  if (!(link instanceof HTMLAnchorElement) || link.hasAttribute("download") || (link.target !== "" && link.target !== "_self")) return false;
  // A jump within the page (a footnote) leaves nothing behind.
  return !(link.getAttribute("href") ?? "").startsWith("#");
}

/** While `question` is set, leaving asks it first (a link or a page's switch) or warns (closing the window). */
export function useLeaveGuard(question: string | null): void {
  useEffect(() => {
    if (question === null) return;
    // One entry per question text: two views with the same question ask once.
    guards.add(question);
    const onUnload = (event: BeforeUnloadEvent) => event.preventDefault();
    // Before the router sees the click: a refusal keeps the page where it is.
    const onClick = (event: MouseEvent) => {
      if (!leavesPage(event) || window.confirm(question)) return;
      event.preventDefault();
      event.stopPropagation();
    };
    window.addEventListener("beforeunload", onUnload);
    document.addEventListener("click", onClick, true);
    return () => {
      guards.delete(question);
      window.removeEventListener("beforeunload", onUnload);
      document.removeEventListener("click", onClick, true);
    };
  }, [question]);
}
