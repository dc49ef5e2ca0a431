import { agentRequests, listPath, paths, readPath, streamPath, type AgentRequests, type CardRequest } from "./agent-api";
import { initialState, LIST_ERROR, READ_ERROR, type ConversationState } from "./conversation-state";
import { DraftMemory, lastSessionKey } from "./drafts";
import { applyEvents, type QueuedEvent } from "./item-merge";
import { fillGap, mergeReload } from "./reload-merge";
import { appendPage, byActivity, listedTitle, mergeFirstPage, pageIsFull, SEARCH_DELAY } from "./session-list";
import { CHANGED_FAMILIES, changesOtherViews, readSessionEvent } from "./stream-events";
import { readCreatedId, readDetail, readSummaries, type SessionSummary } from "./types";

/** What the conversation needs from the page; the view passes the real ones, tests their fakes. */
export interface ConversationDeps {
  requests: AgentRequests;
  /** The event-stream reader: returns the unsubscribe. */
  subscribe(path: string, onEvent: (message: unknown) => void, onConnection: (open: boolean) => void): () => void;
  frame: { request(fn: () => void): number; cancel(handle: number): void };
  timers: { set(fn: () => void, ms: number): unknown; clear(handle: unknown): void };
  storage: Pick<Storage, "getItem" | "setItem" | "removeItem"> | null;
  connectionId(): string;
  notify(text: string, kind: "info" | "error"): void;
  refresh(families: readonly string[]): void;
  visibility: { visible(): boolean; listen(fn: () => void): () => void };
}

export interface ConversationScope {
  projectId: string;
  initialDraft?: string;
}

/** Pages of older records read at most to close one gap after a long disconnect. */
const MAX_GAP_PAGES = 20;

const message = (err: unknown) => (err instanceof Error ? err.message : String(err));

/**
 * One conversation view's state and actions: the session list, the selected session kept in step
 * with its stream, sending and stopping. Plain TypeScript: the view subscribes to snapshots.
 *
 * Overlapping work is kept apart by `selection` (bumped whenever the selected session is left, so
 * every late answer and stream callback of a session left behind is dropped), `reloadSeq` (only the
 * newest reload applies) and `eventCount` (whether live events arrived while a reload ran).
 */
export class Conversation {
  private state: ConversationState;
  private listeners = new Set<() => void>();
  private readonly drafts = new DraftMemory();

  private disposed = true;
  /** Bumped by every initial selection and by dispose: a superseded one stops after its await. */
  private run = 0;
  private selection = 0;
  private reloadSeq = 0;
  private listSeq = 0;
  private searchSeq = 0;
  private eventCount = 0;
  private firstReload = true;
  private toolChanged = false;
  private queue: QueuedEvent[] = [];
  private frameHandle: number | null = null;
  private searchTimer: unknown = null;
  private leave: (() => void) | null = null;
  private initialDraft: string;

  /** Called right before earlier records are put in front (the view notes its scroll position). */
  onBeforePrepend: (() => void) | null = null;

  constructor(
    private readonly scope: ConversationScope,
    private readonly deps: ConversationDeps,
  ) {
    this.initialDraft = scope.initialDraft ?? "";
    this.state = initialState(this.initialDraft);
  }

  // --- snapshots -------------------------------------------------------------------------

  getState = (): ConversationState => this.state;

  subscribe = (listener: () => void): (() => void) => {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  };

  private set(patch: Partial<ConversationState>): void {
    this.state = { ...this.state, ...patch };
    for (const listener of [...this.listeners]) listener();
  }

  // --- life -------------------------------------------------------------------------------

  /** Starts (or restarts) the view: the initial selection of the scope. */
  start(): void {
    this.disposed = false;
    void this.initialSelection();
  }

  /** Leaves the selected session and drops every answer still to come. */
  dispose(): void {
    this.disposed = true;
    this.run++;
    this.leaveSession();
    this.listSeq++;
    this.searchSeq++;
    if (this.searchTimer !== null) this.deps.timers.clear(this.searchTimer);
    this.searchTimer = null;
  }

  private get storageKey(): string {
    return lastSessionKey(this.deps.connectionId(), this.scope.projectId);
  }

  private store(id: string | null): void {
    try {
      if (id === null) this.deps.storage?.removeItem(this.storageKey);
      else this.deps.storage?.setItem(this.storageKey, id);
    } catch {
      // storage full or refused: the last session is simply not remembered
    }
  }

  private stored(): string | null {
    try {
      return this.deps.storage?.getItem(this.storageKey) ?? null;
    } catch {
      return null;
    }
  }

  /** Selects the remembered (else newest) session of the scope, or shows the empty conversation. */
  async initialSelection(): Promise<void> {
    const run = ++this.run;
    this.leaveSession();
    this.set({ loading: true, errorLine: null, items: [], selectedId: null, title: "", sessions: [], busy: false, hasEarlier: false });
    const sessions = await this.loadList();
    if (this.disposed || run !== this.run || this.state.selectedId !== null) return;
    const initialDraft = this.initialDraft;
    this.initialDraft = ""; // holds the first selection only; a later sync selects as usual
    if (sessions.length > 0 && !initialDraft) {
      const remembered = this.stored();
      this.select(sessions.some((s) => s.id === remembered) ? remembered! : sessions[0].id);
    } else {
      this.set({ loading: false });
    }
  }

  // --- session list ---------------------------------------------------------------------

  /** Reads the first page; answers of an older read are dropped. Resolves to the page ([] on failure). */
  async loadList(): Promise<SessionSummary[]> {
    const seq = ++this.listSeq;
    try {
      const answer = readSummaries(await this.deps.requests.get(listPath(this.scope.projectId)));
      if (seq !== this.listSeq || this.disposed) return [];
      const sessions = mergeFirstPage(this.state.sessions, answer.sessions);
      this.set({
        sessions,
        title: listedTitle(sessions, this.state.selectedId, this.state.title),
        hasMoreSessions: pageIsFull(answer.size),
        errorLine: this.state.errorLine === LIST_ERROR ? null : this.state.errorLine,
      });
      return byActivity(answer.sessions);
    } catch {
      if (seq === this.listSeq && !this.disposed) this.set({ errorLine: LIST_ERROR });
      return [];
    }
  }

  setSearch(text: string): void {
    if (this.searchTimer !== null) this.deps.timers.clear(this.searchTimer);
    this.searchTimer = null;
    const seq = ++this.searchSeq;
    this.set({ search: text, results: null, resultsHaveMore: false });
    const q = text.trim();
    if (!q) return;
    this.searchTimer = this.deps.timers.set(() => {
      this.searchTimer = null;
      this.deps.requests.get(listPath(this.scope.projectId, { q })).then(
        (answer) => {
          if (seq !== this.searchSeq || this.disposed) return; // the text changed again meanwhile
          const page = readSummaries(answer);
          this.set({ results: byActivity(page.sessions), resultsHaveMore: pageIsFull(page.size) });
        },
        () => undefined,
      );
    }, SEARCH_DELAY);
  }

  /** Reads the next page of the search results (when there are some) or of the held list. */
  async loadMoreSessions(): Promise<void> {
    const s = this.state;
    if (s.loadingMoreSessions) return;
    const results = s.results;
    if (results ? !s.resultsHaveMore : !s.hasMoreSessions) return;
    const held = results ?? s.sessions;
    if (held.length === 0) return;
    const searchSeq = this.searchSeq;
    this.set({ loadingMoreSessions: true });
    try {
      const page = readSummaries(await this.deps.requests.get(listPath(this.scope.projectId, { before: held[held.length - 1].id, q: s.search.trim() })));
      if (this.disposed) return;
      const full = pageIsFull(page.size);
      if (results) {
        if (this.state.results === results && searchSeq === this.searchSeq) {
          this.set({ results: appendPage(results, page.sessions), resultsHaveMore: full });
        }
      } else {
        this.set({ sessions: appendPage(this.state.sessions, page.sessions), hasMoreSessions: full });
      }
    } catch {
      if (!this.disposed) this.deps.notify("历史会话加载失败", "error");
    } finally {
      if (!this.disposed) this.set({ loadingMoreSessions: false });
    }
  }

  // --- selecting --------------------------------------------------------------------------

  private leaveSession(): void {
    this.selection++;
    this.leave?.();
    this.leave = null;
    if (this.frameHandle !== null) this.deps.frame.cancel(this.frameHandle);
    this.frameHandle = null;
    this.queue = [];
  }

  private select(id: string): void {
    this.leaveSession();
    const selection = this.selection;
    const summary = this.state.sessions.find((s) => s.id === id);
    this.firstReload = true;
    this.toolChanged = false;
    this.set({ selectedId: id, title: summary?.title ?? "", hasEarlier: false, loadingEarlier: false, loading: true, disconnected: false });
    this.store(id);
    void this.reload();

    let connectedOnce = false;
    const current = () => selection === this.selection && !this.disposed;
    const unsubscribe = this.deps.subscribe(
      streamPath(id),
      (message) => {
        if (current()) this.onMessage(message);
      },
      (open) => {
        if (!current()) return;
        this.set({ disconnected: !open });
        if (!open) return;
        if (connectedOnce) void this.reload();
        connectedOnce = true;
      },
    );
    const unlisten = this.deps.visibility.listen(() => {
      if (current() && this.deps.visibility.visible()) void this.reload();
    });
    this.leave = () => {
      unsubscribe();
      unlisten();
    };
  }

  /** A click on a list entry. */
  switchTo(id: string): void {
    const s = this.state;
    if (s.sending || id === s.selectedId) return;
    this.drafts.save(s.selectedId, s.draft);
    this.set({ items: [], loading: true, busy: false, draft: this.drafts.take(id), errorLine: null });
    this.select(id);
  }

  // --- reading the session ----------------------------------------------------------------

  /** Reads the newest turns again and merges them into the items shown. */
  async reload(): Promise<void> {
    const id = this.state.selectedId;
    if (id === null || this.disposed) return;
    this.flush();
    const seq = ++this.reloadSeq;
    const selection = this.selection;
    const countBefore = this.eventCount;
    const current = () => selection === this.selection && seq === this.reloadSeq && !this.disposed;
    try {
      const answer = await this.deps.requests.get(readPath(id));
      if (!current()) return;
      this.flush();
      const detail = readDetail(answer);
      const arrived = this.eventCount !== countBefore;
      const merged = mergeReload(this.state.items, detail.items, arrived);
      const patch: Partial<ConversationState> = { items: merged.items, errorLine: null, loading: false };
      if (this.firstReload) patch.hasEarlier = detail.hasMore;
      this.firstReload = false;
      if (!arrived) patch.busy = detail.busy;
      if (detail.title) patch.title = detail.title;
      this.set(patch);
      if (merged.gapBefore !== null) await this.closeGap(merged.gapBefore, selection);
    } catch {
      if (current()) this.set({ errorLine: READ_ERROR, loading: false });
    }
  }

  /** Reads older records before `beforeId` until they meet the items shown before it. */
  private async closeGap(beforeId: string, selection: number): Promise<void> {
    const id = this.state.selectedId!;
    for (let page = 0; page < MAX_GAP_PAGES; page++) {
      const detail = readDetail(await this.deps.requests.get(readPath(id, beforeId)));
      if (selection !== this.selection || this.disposed) return;
      const filled = fillGap(this.state.items, beforeId, detail.items, detail.hasMore);
      this.set({ items: filled.items });
      if (filled.closed || detail.items.length === 0) return;
      beforeId = detail.items[0].id;
    }
  }

  /** Reads the records before the oldest shown and puts them in front. */
  async loadEarlier(): Promise<void> {
    const s = this.state;
    if (!s.hasEarlier || s.loading || s.loadingEarlier || s.selectedId === null || s.items.length === 0) return;
    const selection = this.selection;
    const current = () => selection === this.selection && !this.disposed;
    this.set({ loadingEarlier: true });
    try {
      const detail = readDetail(await this.deps.requests.get(readPath(s.selectedId, s.items[0].id)));
      if (!current()) return;
      this.flush();
      const shown = new Set(this.state.items.map((item) => item.id));
      const older = detail.items.filter((item) => !shown.has(item.id));
      this.onBeforePrepend?.();
      this.set({
        items: [...older, ...this.state.items],
        hasEarlier: detail.hasMore && detail.items.length > 0,
        prependSeq: this.state.prependSeq + 1,
      });
    } catch (err) {
      if (current()) this.deps.notify(message(err), "error");
    } finally {
      if (current()) this.set({ loadingEarlier: false });
    }
  }

  // --- the stream -------------------------------------------------------------------------

  private onMessage(raw: unknown): void {
    const read = readSessionEvent(raw);
    if (!read.counted) return;
    this.eventCount++;
    const event = read.event;
    if (!event) return;
    if (event.type === "status") {
      this.flush();
      this.set({ busy: event.busy });
      if (!event.busy) {
        void this.loadList();
        if (this.toolChanged) {
          this.toolChanged = false;
          this.deps.refresh(CHANGED_FAMILIES);
        }
      }
      return;
    }
    if (event.type === "item" && changesOtherViews(event.item)) this.toolChanged = true;
    if (event.type === "delta" || (event.type === "item" && event.item.tool?.status === "running")) {
      if (!this.state.busy) this.set({ busy: true });
    }
    this.queue.push(event);
    if (this.frameHandle === null) this.frameHandle = this.deps.frame.request(() => this.flush());
  }

  /** Applies the queued events as one batch (also before any reload merge and any status). */
  private flush(): void {
    if (this.frameHandle !== null) this.deps.frame.cancel(this.frameHandle);
    this.frameHandle = null;
    if (this.queue.length === 0) return;
    const events = this.queue;
    this.queue = [];
    const merged = applyEvents(this.state.items, events);
    this.set({ items: merged.items });
    if (merged.gap) void this.reload();
  }

  // --- actions ----------------------------------------------------------------------------

  setDraft(text: string): void {
    this.set({ draft: text });
  }

  /**
   * Sends the draft, or a chip's prompt. A chip leaves the draft as it is: only a sent draft is
   * cleared, and put back when sending fails.
   */
  async send(chipPrompt?: string): Promise<void> {
    const s = this.state;
    const fromDraft = chipPrompt === undefined;
    const text = fromDraft ? s.draft : chipPrompt;
    if (!text.trim() || s.sending || s.loading) return;
    this.set({ sending: true, jumpSeq: s.jumpSeq + 1, ...(fromDraft ? { draft: "" } : {}) });
    let id = s.selectedId;
    try {
      if (id === null) {
        const created = readCreatedId(await this.deps.requests.post(paths.sessions, { projectId: this.scope.projectId }));
        if (this.disposed) return;
        if (created === null) throw new Error("服务端没有返回会话编号");
        id = created;
        if (fromDraft) this.drafts.forget(null);
        this.select(id);
        void this.loadList();
      }
      await this.deps.requests.post(paths.prompt(id), { text });
      if (this.disposed) return;
      void this.loadList();
    } catch (err) {
      if (this.disposed) return;
      this.deps.notify(message(err), "error");
      if (fromDraft) {
        if (this.state.selectedId === id || id === null) this.set({ draft: text });
        else this.drafts.save(id, text);
      } else if (!this.state.draft.trim()) {
        this.set({ draft: text });
      }
    } finally {
      if (!this.disposed) this.set({ sending: false });
    }
  }

  /**
   * Posts a card's answer (a question's answer, a relayed callback, a credential form) for the
   * selected session and resolves to the server's answer. Nothing is changed here: the card
   * redraws from the item the server sends next. The body is handed on and kept nowhere.
   */
  postCard = async (kind: CardRequest, body: object): Promise<unknown> => {
    const id = this.state.selectedId;
    if (id === null || this.disposed) throw new Error("没有打开的会话");
    return this.deps.requests.post(paths[kind](id), body);
  };

  async stop(): Promise<void> {
    const id = this.state.selectedId;
    if (id === null) return;
    try {
      await this.deps.requests.post(paths.abort(id), {});
    } catch {
      if (!this.disposed) this.deps.notify("停止失败，请检查连接", "error");
    }
  }

  /** Creates a session and switches to it; resolves to whether it worked. */
  async newSession(): Promise<boolean> {
    if (this.state.sending) return false;
    try {
      const id = readCreatedId(await this.deps.requests.post(paths.sessions, { projectId: this.scope.projectId }));
      if (this.disposed) return false;
      if (id === null) throw new Error("服务端没有返回会话编号");
      this.setSearch("");
      this.switchTo(id);
      void this.loadList();
      return true;
    } catch (err) {
      if (!this.disposed) this.deps.notify(message(err), "error");
      return false;
    }
  }

  /** Renames a session; resolves to whether it worked (a failure is told and the popover stays). */
  async rename(id: string, title: string): Promise<boolean> {
    const trimmed = title.trim();
    try {
      await this.deps.requests.patch(paths.session(id), { title: trimmed });
    } catch (err) {
      if (!this.disposed) this.deps.notify(message(err), "error");
      return false;
    }
    if (this.disposed) return true;
    this.deps.notify("已修改会话标题", "info");
    const retitle = (list: SessionSummary[]) => list.map((entry) => (entry.id === id ? { ...entry, title: trimmed } : entry));
    this.set({
      sessions: retitle(this.state.sessions),
      results: this.state.results && retitle(this.state.results),
      ...(this.state.selectedId === id ? { title: trimmed } : {}),
    });
    void this.loadList();
    return true;
  }

  /** Deletes a session; when it was the selected one, the next of the held list is selected. */
  async remove(id: string): Promise<boolean> {
    try {
      await this.deps.requests.delete(paths.session(id));
    } catch (err) {
      if (!this.disposed) this.deps.notify(message(err), "error");
      return false;
    }
    if (this.disposed) return true;
    this.deps.notify("已删除会话", "info");
    const sessions = this.state.sessions.filter((entry) => entry.id !== id);
    this.set({ sessions, results: this.state.results && this.state.results.filter((entry) => entry.id !== id) });
    this.drafts.forget(id);
    if (this.state.selectedId === id) {
      const next = sessions[0]?.id ?? null;
      this.leaveSession();
      this.store(null);
      this.set({
        selectedId: null,
        title: "",
        items: [],
        hasEarlier: false,
        busy: false,
        errorLine: null,
        disconnected: false,
        loading: next !== null,
        draft: this.drafts.take(next),
      });
      if (next !== null) this.select(next);
    }
    void this.loadList();
    return true;
  }
}

const hidden = () => typeof document !== "undefined" && document.visibilityState === "hidden";

/** The page's own facilities, for a conversation shown in the page. */
export function pageDeps(overrides: Partial<ConversationDeps> & Pick<ConversationDeps, "subscribe" | "connectionId" | "notify" | "refresh">): ConversationDeps {
  return {
    requests: agentRequests,
    frame: { request: (fn) => requestAnimationFrame(fn), cancel: (handle) => cancelAnimationFrame(handle) },
    timers: { set: (fn, ms) => setTimeout(fn, ms), clear: (handle) => clearTimeout(handle as ReturnType<typeof setTimeout>) },
    storage: typeof sessionStorage === "undefined" ? null : sessionStorage,
    visibility: {
      visible: () => !hidden(),
      listen: (fn) => {
        document.addEventListener("visibilitychange", fn);
        return () => document.removeEventListener("visibilitychange", fn);
      },
    },
    ...overrides,
  };
}
