import { ArrowDown, LoaderCircle } from "lucide-react";
import { memo, useEffect, useLayoutEffect, useMemo, useRef, type ReactNode } from "react";
import { CardPostContext } from "./cards";
import type { Conversation } from "./conversation";
import type { ConversationState } from "./conversation-state";
import { useConversationPart } from "./use-conversation";
import { TOP_THRESHOLD } from "./follow";
import { itemView, progressText, sameChunk, updateChunks, type ChunkState, type RowChunk } from "./transcript";
import { TranscriptItem, TranscriptSteps } from "./TranscriptItem";
import { useFollow, type SavedPosition } from "./use-follow";

interface TranscriptProps {
  conversation: Conversation;
  reducedMotion: boolean;
  onReEdit: (text: string) => void;
  /** Shown instead of the rows: the skeleton while loading, the welcome when empty. */
  placeholder: ReactNode;
}

interface ChunkProps {
  chunk: RowChunk;
  busy: boolean;
  reducedMotion: boolean;
  sessionId: string | null;
  onReEdit: (text: string) => void;
}

/** A run of rows; drawn again only when one of its rows changes (or busy does, which decides expiry). */
const Chunk = memo(
  function Chunk({ chunk, busy, reducedMotion, sessionId, onReEdit }: ChunkProps) {
    return (
      <div className="transcript-chunk">
        {chunk.rows.map((row) => (
          <div key={row.key} className="transcript-row" data-row={row.key}>
            {row.kind === "steps" ? (
              <TranscriptSteps items={row.items} live={row.live} sessionId={sessionId} />
            ) : (
              <TranscriptItem
                item={row.item}
                view={itemView(row.item, busy)}
                live={row.live}
                reducedMotion={reducedMotion}
                sessionId={sessionId}
                onReEdit={onReEdit}
              />
            )}
          </div>
        ))}
      </div>
    );
  },
  (a, b) => a.busy === b.busy && a.reducedMotion === b.reducedMotion && a.sessionId === b.sessionId && a.onReEdit === b.onReEdit && sameChunk(a.chunk, b.chunk),
);

/** The part of the state the transcript reads: it alone redraws on a streamed batch. */
const transcriptPart = (s: ConversationState) => ({
  items: s.items,
  busy: s.busy,
  sending: s.sending,
  loading: s.loading,
  hasEarlier: s.hasEarlier,
  loadingEarlier: s.loadingEarlier,
  selectedId: s.selectedId,
  prependSeq: s.prependSeq,
  jumpSeq: s.jumpSeq,
});

/** The scrolling transcript with follow mode, earlier records on top and the progress line below. */
export function Transcript({ conversation, reducedMotion, onReEdit, placeholder }: TranscriptProps) {
  const state = useConversationPart(conversation, transcriptPart);
  const scroller = useRef<HTMLDivElement>(null);
  const content = useRef<HTMLDivElement>(null);
  const follow = useFollow(scroller, content, reducedMotion);
  const saved = useRef<SavedPosition | null>(null);
  const { items, busy, sending, loading, hasEarlier, loadingEarlier, selectedId } = state;

  const { keepPosition, jumpToEnd, notePosition } = follow;
  useEffect(() => {
    conversation.onBeforePrepend = () => {
      saved.current = notePosition();
    };
    return () => {
      conversation.onBeforePrepend = null;
    };
  }, [conversation, notePosition]);

  useLayoutEffect(() => {
    if (saved.current) keepPosition(saved.current);
    saved.current = null;
  }, [state.prependSeq, keepPosition]);

  // Every session load and every send: to the end, following.
  useLayoutEffect(() => {
    if (!loading) jumpToEnd();
  }, [loading, state.jumpSeq, jumpToEnd]);

  const chunkState = useRef<ChunkState | null>(null);
  const chunks = useMemo(() => (chunkState.current = updateChunks(chunkState.current, items, busy)).chunks, [items, busy]);
  const progress = progressText(items, busy, sending);
  const nearTop = () => {
    const el = scroller.current;
    if (el && el.scrollTop <= TOP_THRESHOLD) void conversation.loadEarlier();
  };

  return (
    <CardPostContext.Provider value={conversation.postCard}>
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
                {chunks.map((chunk) => (
                  <Chunk key={chunk.key} chunk={chunk} busy={busy} reducedMotion={reducedMotion} sessionId={selectedId} onReEdit={onReEdit} />
                ))}
              </>
            )}
          </div>
        </div>
        {follow.jumpShown && (
          <button type="button" className="jump-bottom" onClick={follow.jumpToEnd}>
            <ArrowDown size={14} aria-hidden /> 回到底部
          </button>
        )}
      </div>
      {/* Below the scrolling part, not in it: the line stays in view while the user reads further up,
          and the floating 回到底部 button cannot cover it. */}
      {progress && (
        <div className="progress-line" role="status">
          <LoaderCircle size={14} className="spin" aria-hidden />
          {progress}
        </div>
      )}
    </CardPostContext.Provider>
  );
}
