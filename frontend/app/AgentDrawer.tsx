import { Sparkles, X } from "lucide-react";
import { lazy, Suspense, useEffect, useRef } from "react";
import { ConversationSkeleton } from "../core/ui/skeletons";

// The conversation arrives with its own module on first opening.
const ConversationView = lazy(() => import("../agent").then((m) => ({ default: m.ConversationView })));

export interface AgentScope {
  projectId: string | null;
  projectName: string;
}

/** What the drawer shows until the conversation has loaded. */
function Loading({ onClose }: { onClose: () => void }) {
  return (
    <>
      <header className="drawer-head">
        <span className="drawer-title">
          <Sparkles size={16} aria-hidden /> Agent
        </span>
        <button type="button" className="icon-button" aria-label="关闭" title="关闭" onClick={onClose}>
          <X size={17} aria-hidden />
        </button>
      </header>
      <ConversationSkeleton />
    </>
  );
}

/** The Agent panel sliding in from the right over a dimmed page, holding the conversation of its scope. */
export function AgentDrawer({ scope, onClose }: { scope: AgentScope; onClose: () => void }) {
  const panel = useRef<HTMLElement>(null);
  const close = useRef(onClose);
  useEffect(() => {
    close.current = onClose;
  });
  useEffect(() => {
    const before = document.activeElement as HTMLElement | null;
    panel.current?.focus();
    const onKey = (event: KeyboardEvent) => {
      if (event.key === "Escape" && !event.defaultPrevented) close.current();
    };
    document.addEventListener("keydown", onKey);
    return () => {
      document.removeEventListener("keydown", onKey);
      before?.focus?.();
    };
  }, []);

  return (
    <div className="drawer-root">
      <div className="drawer-overlay" onClick={onClose} aria-hidden />
      <aside ref={panel} className="drawer" role="dialog" aria-modal="true" aria-label="Agent" tabIndex={-1}>
        <Suspense fallback={<Loading onClose={onClose} />}>
          <ConversationView key={scope.projectId ?? ""} projectId={scope.projectId ?? ""} projectName={scope.projectName} onClose={onClose} />
        </Suspense>
      </aside>
    </div>
  );
}
