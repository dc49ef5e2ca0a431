import { LoaderCircle, Send, Square } from "lucide-react";
import { forwardRef, memo, useCallback, useLayoutEffect, useRef, type Ref } from "react";
import { Link } from "react-router-dom";
import { useMediaQuery } from "../core/ui/use-media-query";
import { COMPOSER_MAX_HEIGHT, sendsOnKey } from "./composer-keys";

interface ComposerProps {
  draft: string;
  busy: boolean;
  sending: boolean;
  loading: boolean;
  /** The configured model's name, else the engine label. */
  modelLabel: string;
  onDraft: (text: string) => void;
  onSend: () => void;
  onStop: () => void;
}

function setRefs<T>(refs: (Ref<T> | undefined)[], value: T) {
  for (const ref of refs) {
    if (typeof ref === "function") ref(value);
    else if (ref) (ref as { current: T }).current = value;
  }
}

/** The text area with its send and stop buttons and the model link. */
const ComposerBox = forwardRef<HTMLTextAreaElement, ComposerProps>(function Composer(
  { draft, busy, sending, loading, modelLabel, onDraft, onSend, onStop },
  outer,
) {
  const area = useRef<HTMLTextAreaElement | null>(null);
  const setArea = useCallback(
    (el: HTMLTextAreaElement | null) => {
      area.current = el;
      setRefs([outer], el);
    },
    [outer],
  );
  const coarse = useMediaQuery("(pointer: coarse)");

  // The height follows the content, up to the limit.
  useLayoutEffect(() => {
    const el = area.current;
    if (!el) return;
    el.style.height = "auto";
    el.style.height = Math.min(el.scrollHeight, COMPOSER_MAX_HEIGHT) + "px";
  }, [draft]);

  const blank = draft.trim() === "";
  return (
    <div className="composer">
      <textarea
        ref={setArea}
        className="composer-input"
        aria-label="发送给 Agent"
        placeholder={busy ? "补充说明或调整当前任务…" : "发消息给 Agent…"}
        rows={1}
        value={draft}
        disabled={sending}
        onChange={(event) => onDraft(event.target.value)}
        onKeyDown={(event) => {
          const native = event.nativeEvent;
          if (sendsOnKey({ key: event.key, shiftKey: event.shiftKey, isComposing: native.isComposing, keyCode: native.keyCode }, coarse)) {
            event.preventDefault();
            onSend();
          }
        }}
      />
      <div className="composer-bar">
        <Link to="/settings" className="composer-model" title="模型设置">
          {modelLabel}
        </Link>
        <span className="composer-actions">
          {busy && (
            <button type="button" className="button" onClick={onStop}>
              <Square size={13} aria-hidden /> 停止
            </button>
          )}
          {(!busy || !blank) && (
            <button type="button" className="button primary" disabled={sending || loading || blank} onClick={onSend}>
              {sending ? <LoaderCircle size={14} className="spin" aria-hidden /> : <Send size={14} aria-hidden />} 发送
            </button>
          )}
        </span>
      </div>
    </div>
  );
});

/** Memoised: streamed text leaves the composer alone. */
export const Composer = memo(ComposerBox);
