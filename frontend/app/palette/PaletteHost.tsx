import { lazy, Suspense, useEffect, useRef, useState } from "react";

const OpenPalette = lazy(() => import("./OpenPalette"));

/** Whether a key press lands in a place that takes text, where "/" is typed, not a command. */
function inTextField(target: EventTarget | null): boolean {
  if (!(target instanceof HTMLElement)) return false;
  if (target.isContentEditable) return true;
  if (target instanceof HTMLTextAreaElement || target instanceof HTMLSelectElement) return true;
  return target instanceof HTMLInputElement && !["checkbox", "radio", "button", "submit", "reset", "range", "color", "file"].includes(target.type);
}

/** Ctrl+K (⌘K) anywhere in the frame, or "/" outside a text field, opens the palette; closing it gives focus back. */
export function PaletteHost({ connectionId }: { connectionId: string }) {
  const [open, setOpen] = useState(false);
  const returnTo = useRef<HTMLElement | null>(null);

  useEffect(() => {
    const onKey = (e: KeyboardEvent) => {
      if (e.defaultPrevented || e.isComposing || e.altKey) return;
      const combo = (e.ctrlKey || e.metaKey) && !e.shiftKey && e.key.toLowerCase() === "k";
      const slash = e.key === "/" && !e.ctrlKey && !e.metaKey && !inTextField(e.target);
      if (!combo && !slash) return;
      e.preventDefault();
      setOpen((was) => {
        if (!was) returnTo.current = document.activeElement instanceof HTMLElement ? document.activeElement : null;
        return combo ? !was : true;
      });
    };
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, []);

  // Focus goes back where it was once the palette has gone (and a route change left the element).
  useEffect(() => {
    if (open) return;
    const target = returnTo.current;
    returnTo.current = null;
    if (target?.isConnected) target.focus();
  }, [open]);

  if (!open) return null;
  return (
    <Suspense fallback={null}>
      <OpenPalette
        connectionId={connectionId}
        onClose={(restoreFocus) => {
          // After a choice the page it opened takes over; only a dismissal goes back.
          if (!restoreFocus) returnTo.current = null;
          setOpen(false);
        }}
      />
    </Suspense>
  );
}
