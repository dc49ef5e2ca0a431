import type { ConversationItem, SessionSummary } from "./types";

/** What the conversation view draws, as one immutable snapshot. */
export interface ConversationState {
  sessions: SessionSummary[];
  hasMoreSessions: boolean;
  search: string;
  /** Search results, or null when there are none (no search, or its answer not in yet). */
  results: SessionSummary[] | null;
  resultsHaveMore: boolean;
  loadingMoreSessions: boolean;
  selectedId: string | null;
  /** The selected session's title as last read. */
  title: string;
  items: ConversationItem[];
  busy: boolean;
  loading: boolean;
  sending: boolean;
  disconnected: boolean;
  loadingEarlier: boolean;
  hasEarlier: boolean;
  errorLine: string | null;
  draft: string;
  /** Bumped on every send: the transcript jumps to the end and follows. */
  jumpSeq: number;
  /** Bumped when earlier records were put in front: the transcript keeps its reading position. */
  prependSeq: number;
}

export const initialState = (draft: string): ConversationState => ({
  sessions: [],
  hasMoreSessions: false,
  search: "",
  results: null,
  resultsHaveMore: false,
  loadingMoreSessions: false,
  selectedId: null,
  title: "",
  items: [],
  busy: false,
  loading: true,
  sending: false,
  disconnected: false,
  loadingEarlier: false,
  hasEarlier: false,
  errorLine: null,
  draft,
  jumpSeq: 0,
  prependSeq: 0,
});

export const LIST_ERROR = "无法载入会话列表，点此重试";
export const READ_ERROR = "读取对话失败，点此重试";
