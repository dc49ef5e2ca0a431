import { useCallback, useEffect, useLayoutEffect, useRef, useState } from "react";
import { Link } from "react-router-dom";
import { useAgentStatus, useSettings } from "../core/query";
import { ConversationSkeleton } from "../core/ui/skeletons";
import { REDUCED_MOTION, useMediaQuery } from "../core/ui/use-media-query";
import type { ConversationDeps } from "./conversation";
import type { ConversationState } from "./conversation-state";
import { ChatHead } from "./ChatHead";
import { Composer } from "./Composer";
import { EmptyConversation } from "./EmptyConversation";
import { HistoryPane } from "./HistoryPane";
import { SessionPopover } from "./SessionPopover";
import { engineLabel, headStatus, headTitle, waitsForUser } from "./transcript";
import { Transcript } from "./Transcript";
import { useConversation, useConversationPart } from "./use-conversation";
import { useFullMode } from "./use-full-mode";
import "./agent.css";

export interface ConversationViewProps {
  /** The project of the conversation; empty for the global one. */
  projectId?: string;
  /** Heading and fallback title. */
  projectName?: string;
  /** In the drawer: closes it (shown instead of the full-screen toggle). */
  onClose?: () => void;
  /** Text the composer starts with; no session is selected then, and the first send creates one. */
  initialDraft?: string;
  /** Starts a new session at once, as "新会话" does. */
  startNew?: boolean;
  /** Replaces the page's request layer, stream and timers (tests and benches). */
  deps?: ConversationDeps;
}

/** Below this width (px) of the conversation the history pane folds away behind a button. */
const NARROW = 670;
const FOCUS_DELAY = 50;

function useWidth(ref: React.RefObject<HTMLElement | null>): number {
  const [width, setWidth] = useState(0);
  useLayoutEffect(() => {
    const el = ref.current;
    if (!el) return;
    setWidth(el.getBoundingClientRect().width);
    if (typeof ResizeObserver === "undefined") return;
    const observer = new ResizeObserver(([entry]) => setWidth(entry.contentRect.width));
    observer.observe(el);
    return () => observer.disconnect();
  }, [ref]);
  return width;
}

/** What the frame around the transcript reads: all but the items, and of those only whether the turn waits on the user. */
function framePart({ items, ...rest }: ConversationState) {
  return { ...rest, waiting: rest.busy && waitsForUser(items) };
}

/** The conversation with the operations Agent: history pane, head, transcript and composer. */
export function ConversationView({ projectId = "", projectName = "", onClose, initialDraft, startNew = false, deps }: ConversationViewProps) {
  const conversation = useConversation(projectId, initialDraft, deps);
  const state = useConversationPart(conversation, framePart);
  const settings = useSettings();
  const agentStatus = useAgentStatus();
  const reducedMotion = useMediaQuery(REDUCED_MOTION);
  const root = useRef<HTMLDivElement>(null);
  const composer = useRef<HTMLTextAreaElement>(null);
  const width = useWidth(root);
  const narrow = width > 0 && width < NARROW;
  const [historyOpen, setHistoryOpen] = useState(false);
  const [popover, setPopover] = useState<{ id: string; anchor: HTMLElement } | null>(null);
  const closeHistory = useCallback(() => setHistoryOpen(false), []);
  const closePopover = useCallback(() => setPopover(null), []);
  const { full, toggle: toggleFull } = useFullMode(closeHistory);

  const engine = agentStatus.data?.engine;
  const model = typeof settings.data?.model === "string" ? settings.data.model : "";
  // Stable handlers: the head, the history pane and the composer are memoised, so that a change
  // of one of them (a typed draft, the busy flag) leaves the others alone.
  const onReEdit = useCallback(
    (text: string) => {
      conversation.setDraft(text);
      composer.current?.focus();
    },
    [conversation],
  );
  const newSession = useCallback(async () => {
    if (await conversation.newSession()) {
      setHistoryOpen(false);
      setTimeout(() => composer.current?.focus(), FOCUS_DELAY);
    }
  }, [conversation]);
  const onNewSession = useCallback(() => void newSession(), [newSession]);
  // Once, as the conversation starts: the page gives a new conversation for each such choice.
  const startedNew = useRef(false);
  useEffect(() => {
    if (!startNew || startedNew.current) return;
    startedNew.current = true;
    void newSession();
  }, [startNew, newSession]);
  const onSync = useCallback(() => void conversation.initialSelection(), [conversation]);
  const onToggleHistory = useCallback(() => setHistoryOpen((open) => !open), []);
  const onSelect = useCallback(
    (id: string) => {
      setHistoryOpen(false);
      conversation.switchTo(id);
    },
    [conversation],
  );
  const onSearch = useCallback((text: string) => conversation.setSearch(text), [conversation]);
  const onMore = useCallback(() => void conversation.loadMoreSessions(), [conversation]);
  const onManage = useCallback((id: string, anchor: HTMLElement) => setPopover((open) => (open?.id === id ? null : { id, anchor })), []);
  const onDraft = useCallback((text: string) => conversation.setDraft(text), [conversation]);
  const onSend = useCallback(() => void conversation.send(), [conversation]);
  const onStop = useCallback(() => void conversation.stop(), [conversation]);

  const popoverSession = popover && [...state.sessions, ...(state.results ?? [])].find((s) => s.id === popover.id);
  const placeholder = state.loading ? (
    <ConversationSkeleton />
  ) : (
    <EmptyConversation
      projectId={projectId}
      projectName={projectName}
      disabled={state.sending || state.loading}
      onChip={(prompt) => void conversation.send(prompt)}
    />
  );

  return (
    <div ref={root} className={`conversation${narrow ? " narrow" : ""}${full ? " full" : ""}${historyOpen ? " history-open" : ""}`}>
      {(!narrow || historyOpen) && (
        <HistoryPane
          sessions={state.sessions}
          results={state.results}
          search={state.search}
          more={state.results ? state.resultsHaveMore : state.hasMoreSessions}
          loadingMore={state.loadingMoreSessions}
          selectedId={state.selectedId}
          sending={state.sending}
          narrow={narrow}
          popoverFor={popover?.id ?? null}
          onSelect={onSelect}
          onNewSession={onNewSession}
          onSearch={onSearch}
          onMore={onMore}
          onManage={onManage}
          onClose={closeHistory}
        />
      )}
      {narrow && historyOpen && <button type="button" className="history-shade" aria-label="关闭历史会话" tabIndex={-1} onClick={closeHistory} />}
      <section className="chat" aria-label="Agent 对话">
        <ChatHead
          title={headTitle(state.title, projectName)}
          status={headStatus({ disconnected: state.disconnected, busy: state.busy, waiting: state.waiting, projectName, engine })}
          narrow={narrow}
          historyOpen={historyOpen}
          sending={state.sending}
          full={full}
          onSync={onSync}
          onToggleHistory={onToggleHistory}
          onNewSession={onNewSession}
          onClose={onClose}
          onToggleFull={toggleFull}
        />
        {state.errorLine && (
          <button type="button" className="notice error chat-error" onClick={() => void conversation.initialSelection()}>
            {state.errorLine}
          </button>
        )}
        {settings.isSuccess && !model && (
          <Link className="notice chat-model-missing" to="/settings">
            配置模型以开始对话 →
          </Link>
        )}
        <Transcript conversation={conversation} reducedMotion={reducedMotion} onReEdit={onReEdit} placeholder={placeholder} />
        <div className="composer-wrap">
          <Composer
            ref={composer}
            draft={state.draft}
            busy={state.busy}
            sending={state.sending}
            loading={state.loading}
            modelLabel={model || engineLabel(engine)}
            onDraft={onDraft}
            onSend={onSend}
            onStop={onStop}
          />
        </div>
      </section>
      {popover && popoverSession && (
        <SessionPopover
          session={popoverSession}
          anchor={popover.anchor}
          onRename={(title) => conversation.rename(popover.id, title)}
          onDelete={() => conversation.remove(popover.id)}
          onClose={closePopover}
        />
      )}
    </div>
  );
}
