import { CircleCheck, CircleX } from "lucide-react";
import { useEffect, useRef, useState } from "react";
import { bindToastHost, type ToastKind } from "../toast/notify";
import { TOAST_LIFETIME, type ToastItem } from "./toast-list";

/** Shows the page's toasts stacked at the top centre, each for its kind's lifetime. */
export function ToastHost() {
  const [toasts, setToasts] = useState<ToastItem[]>([]);
  const next = useRef(1);

  useEffect(() => {
    const timers = new Set<ReturnType<typeof setTimeout>>();
    const unbind = bindToastHost((text: string, kind: ToastKind) => {
      const id = next.current++;
      setToasts((list) => [...list, { id, text, kind }]);
      const timer = setTimeout(() => {
        timers.delete(timer);
        setToasts((list) => list.filter((t) => t.id !== id));
      }, TOAST_LIFETIME[kind]);
      timers.add(timer);
    });
    return () => {
      unbind();
      timers.forEach(clearTimeout);
    };
  }, []);

  return (
    <div className="toasts" aria-live="polite">
      {toasts.map((t) => (
        <div key={t.id} className={`toast ${t.kind}`} role={t.kind === "error" ? "alert" : "status"}>
          {t.kind === "error" ? <CircleX size={17} className="toast-icon" aria-hidden /> : <CircleCheck size={17} className="toast-icon" aria-hidden />}
          <span>{t.text}</span>
        </div>
      ))}
    </div>
  );
}
