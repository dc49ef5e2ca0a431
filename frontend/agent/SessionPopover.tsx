import { useEffect, useLayoutEffect, useRef, useState } from "react";
import { createPortal } from "react-dom";
import { placePopover, type Placement } from "./popover-place";
import { titleOf } from "./session-list";
import type { SessionSummary } from "./types";

const TITLE_LIMIT = 100;

interface SessionPopoverProps {
  session: SessionSummary;
  anchor: HTMLElement;
  onRename: (title: string) => Promise<boolean>;
  onDelete: () => Promise<boolean>;
  onClose: () => void;
}

/** The page zoom as rendered width over layout width (1 when the page is not zoomed by CSS). */
function pageZoom(): number {
  const root = document.documentElement;
  const layout = root.clientWidth;
  const rendered = root.getBoundingClientRect().width;
  return layout > 0 && rendered > 0 ? rendered / layout : 1;
}

/** Rename or delete one session, anchored to its entry's button. */
export function SessionPopover({ session, anchor, onRename, onDelete, onClose }: SessionPopoverProps) {
  const [mode, setMode] = useState<"menu" | "rename" | "delete">("menu");
  const [title, setTitle] = useState(session.title);
  const [saving, setSaving] = useState(false);
  const [place, setPlace] = useState<Placement | null>(null);
  const box = useRef<HTMLDivElement>(null);
  const savingRef = useRef(false);

  useLayoutEffect(() => {
    const measure = () => {
      const el = box.current;
      if (!el) return;
      const a = anchor.getBoundingClientRect();
      setPlace(placePopover(a, { width: el.offsetWidth, height: el.offsetHeight }, { width: window.innerWidth, height: window.innerHeight }, pageZoom()));
    };
    measure();
    window.addEventListener("resize", measure);
    return () => window.removeEventListener("resize", measure);
  }, [anchor, mode]);

  // The first field or button takes focus in each mode, once the box is placed: until then it is
  // hidden, and a hidden element cannot take focus.
  const placed = place !== null;
  useEffect(() => {
    if (placed) box.current?.querySelector<HTMLElement>("input, button")?.focus();
  }, [mode, placed]);

  useEffect(() => {
    const outside = (target: EventTarget | null) => target instanceof Node && !box.current?.contains(target) && !anchor.contains(target);
    const close = (event: Event) => {
      if (!savingRef.current && outside(event.target)) onClose();
    };
    // Only a scroll that carries the anchor away (the history list, the window) leaves the box
    // stranded; the transcript's own follow scroll runs beside it and must not close it.
    const onScroll = (event: Event) => {
      const target = event.target;
      if (!savingRef.current && (target === document || (target instanceof Node && target.contains(anchor)))) onClose();
    };
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== "Escape" || savingRef.current) return;
      event.preventDefault(); // consumed: the drawer and full mode stay
      onClose();
      anchor.focus();
    };
    document.addEventListener("pointerdown", close, true);
    document.addEventListener("focusin", close, true);
    document.addEventListener("scroll", onScroll, true);
    document.addEventListener("keydown", onKey, true);
    return () => {
      document.removeEventListener("pointerdown", close, true);
      document.removeEventListener("focusin", close, true);
      document.removeEventListener("scroll", onScroll, true);
      document.removeEventListener("keydown", onKey, true);
    };
  }, [anchor, onClose]);

  const run = async (work: () => Promise<boolean>) => {
    savingRef.current = true;
    setSaving(true);
    const done = await work();
    savingRef.current = false;
    setSaving(false);
    if (done) onClose();
  };

  const trimmed = title.trim();
  const canSave = !saving && trimmed !== "" && trimmed !== session.title;
  const save = () => {
    if (canSave) void run(() => onRename(trimmed));
  };

  return createPortal(
    <div
      ref={box}
      className="session-popover"
      role="dialog"
      aria-label={"管理会话 " + titleOf(session)}
      style={place ? { top: place.top, left: place.left } : { visibility: "hidden", top: 0, left: 0 }}
    >
      {mode === "menu" && (
        <div className="popover-menu">
          <button type="button" onClick={() => setMode("rename")}>
            重命名
          </button>
          <button type="button" className="danger" onClick={() => setMode("delete")}>
            删除对话
          </button>
        </div>
      )}
      {mode === "rename" && (
        <div className="popover-rename">
          <input
            aria-label="会话标题"
            placeholder="输入新标题"
            maxLength={TITLE_LIMIT}
            value={title}
            onChange={(e) => setTitle(e.target.value)}
            onFocus={(e) => e.currentTarget.select()}
            onKeyDown={(e) => {
              if (e.key === "Enter" && !e.nativeEvent.isComposing && e.nativeEvent.keyCode !== 229) {
                e.preventDefault();
                save();
              }
            }}
          />
          <div className="popover-buttons">
            <button type="button" className="button small" disabled={saving} onClick={onClose}>
              取消
            </button>
            <button type="button" className="button small primary" disabled={!canSave} onClick={save}>
              保存
            </button>
          </div>
        </div>
      )}
      {mode === "delete" && (
        <div className="popover-delete">
          <p className="popover-question">删除这段对话？</p>
          <p className="popover-name">「{titleOf(session)}」</p>
          <p className="popover-note">会停止当前任务，记录无法恢复。</p>
          <div className="popover-buttons">
            <button type="button" className="button small" disabled={saving} onClick={onClose}>
              取消
            </button>
            <button type="button" className="button small danger-fill" disabled={saving} onClick={() => void run(onDelete)}>
              确认删除
            </button>
          </div>
        </div>
      )}
    </div>,
    document.body,
  );
}
