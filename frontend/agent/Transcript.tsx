import { ArrowDown, LoaderCircle } from "lucide-react";
import { useEffect, useLayoutEffect, useMemo, useRef, type ReactNode } from "react";
import type { Conversation } from "./conversation";
import type { ConversationState } from "./conversation-state";
import { TOP_THRESHOLD } from "./follow";
import { assembleRows, itemView, progressText } from "./transcript";
import { TranscriptItem, TranscriptSteps } from "./TranscriptItem";
import { useFollow } from "./use-follow";

interface TranscriptProps {
  state: ConversationState;
  conversation: Conversation;
  reducedMotion: boolean;
  onReEdit: (text: string) => void;
  /** Shown instead of the rows: the skeleton while loading, the welcome when empty. */
  placeholder: ReactNode;
}

/** The scrolling transcript with follow mode, earlier records on top and the progress line below. */
export function Transcript({ state, conversation, reducedMotion, onReEdit, placeholder }: TranscriptProps) {
  const scroller = useRef<HTMLDivElement>(null);
  const content = useRef<HTMLDivElement>(null);
  const follow = useFollow(scroller, content, reducedMotion);
  const saved = useRef<{ height: number; top: number } | null>(null);
  const { items, busy, sending, loading, hasEarlier, loadingEarlier, selectedId } = state;

  useEffect(() => {
    conversation.onBeforePrepend = () => {
      const el = scroller.current;
      saved.current = el ? { height: el.scrollHeight, top: el.scrollTop } : null;
    };
    return () => {
      conversation.onBeforePrepend = null;
    };
  }, [conversation]);

  const { keepPosition, jumpToEnd } = follow;
  useLayoutEffect(() => {
    if (saved.current) keepPosition(saved.current);
    saved.current = null;
  }, [state.prependSeq, keepPosition]);

  // Every session load and every send: to the end, following.
  useLayoutEffect(() => {
    if (!loading) jumpToEnd();
  }, [loading, state.jumpSeq, jumpToEnd]);

  const rows = useMemo(() => assembleRows(items, busy), [items, busy]);
  const progress = progressText(items, busy, sending);
  const nearTop = () => {
    const el = scroller.current;
    if (el && el.scrollTop <= TOP_THRESHOLD) void conversation.loadEarlier();
  };

  return (
    <div className="transcript-wrap">
      <div
        ref={scroller}
        className="transcript"
        onScroll={() => {
          follow.onScroll();
          nearTop();
        }}
        onWheel={(event) => {
          if (event.deltaY < 0) nearTop();
        }}
        onClickCapture={follow.onClickCapture}
      >
        <div ref={content} className="transcript-column">
          {loading || items.length === 0 ? (
            placeholder
          ) : (
            <>
              {hasEarlier && (
                <button type="button" className="button ghost earlier" disabled={loadingEarlier} onClick={() => void conversation.loadEarlier()}>
                  {loadingEarlier ? "加载中…" : "加载更早的记录"}
                </button>
              )}
              {rows.map((row) =>
                row.kind === "steps" ? (
                  <TranscriptSteps key={row.key} items={row.items} live={row.live} sessionId={selectedId} />
                ) : (
                  <TranscriptItem
                    key={row.key}
                    item={row.item}
                    view={itemView(row.item, busy)}
                    live={row.live}
                    reducedMotion={reducedMotion}
                    sessionId={selectedId}
                    onReEdit={onReEdit}
                  />
                ),
              )}
            </>
          )}
          {progress && (
            <div className="progress-line" role="status">
              <LoaderCircle size={14} className="spin" aria-hidden />
              {progress}
            </div>
          )}
        </div>
      </div>
      {follow.jumpShown && (
        <button type="button" className="jump-bottom" onClick={follow.jumpToEnd}>
          <ArrowDown size={14} aria-hidden /> 回到底部
        </button>
      )}
    </div>
  );
}
