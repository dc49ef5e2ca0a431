// The Agent's sessions and conversation items as the view holds them, and readers that turn a
// server's answer into them. An answer is outside input: a missing or wrongly typed field is left
// out (or takes its neutral value), an entry without an id is dropped, and nothing here throws.

export type ItemRole = "user" | "assistant" | "thinking" | "tool" | "ask" | "link" | "form" | "notice";

export interface ToolRecord {
  callId: string;
  name: string;
  args?: Record<string, unknown>;
  result: string;
  /** "running", "done" or "error" (other values are kept as sent). */
  status: string;
  isError: boolean;
}

export interface QuestionOption {
  label: string;
  description: string;
}

export interface Question {
  id: string;
  question: string;
  multi: boolean;
  options: QuestionOption[];
}

export interface QuestionRequest {
  requestId: string;
  title: string;
  kind: string;
  answered: boolean;
  answer?: string | Record<string, string[]>;
  questions: Question[];
}

export interface AuthLink {
  url: string;
  title: string;
  instructions: string;
  userCode?: string;
  relay: boolean;
}

export interface FormField {
  name: string;
  label: string;
  type: string;
  required: boolean;
  placeholder: string;
  value: string;
}

export interface CredentialForm {
  requestId: string;
  title: string;
  fields: FormField[];
  submitted: boolean;
  summary: string;
}

export interface ConversationItem {
  id: string;
  /** One of `ItemRole`; another value is kept and draws nothing. */
  role: string;
  text: string;
  at?: string;
  tool?: ToolRecord;
  ask?: QuestionRequest;
  link?: AuthLink;
  form?: CredentialForm;
  level?: string;
  /** Set by the client while stream deltas are appended; a whole `item` event clears it. */
  streaming?: boolean;
}

export interface SessionSummary {
  id: string;
  projectId: string;
  title: string;
  createdAt?: string;
  updatedAt?: string;
  items?: number;
  turns?: number;
}

export interface SessionDetail {
  title: string;
  items: ConversationItem[];
  busy: boolean;
  hasMore: boolean;
}

type Obj = Record<string, unknown>;

export function isObject(value: unknown): value is Obj {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

const text = (value: unknown): string => (typeof value === "string" ? value : "");
const optText = (value: unknown): string | undefined => (typeof value === "string" ? value : undefined);
const count = (value: unknown): number | undefined => (typeof value === "number" && Number.isFinite(value) && value >= 0 ? Math.floor(value) : undefined);
const objects = (value: unknown): Obj[] => (Array.isArray(value) ? value.filter(isObject) : []);

function readTool(value: unknown): ToolRecord | undefined {
  if (!isObject(value)) return undefined;
  return {
    callId: text(value.callId),
    name: text(value.name),
    args: isObject(value.args) ? value.args : undefined,
    result: typeof value.result === "string" ? value.result : value.result == null ? "" : JSON.stringify(value.result),
    status: text(value.status),
    isError: value.isError === true,
  };
}

function readAnswer(value: unknown): QuestionRequest["answer"] {
  if (typeof value === "string") return value;
  if (!isObject(value)) return undefined;
  const answer: Record<string, string[]> = {};
  for (const [key, entry] of Object.entries(value)) {
    if (Array.isArray(entry)) answer[key] = entry.filter((e): e is string => typeof e === "string");
  }
  return answer;
}

function readAsk(value: unknown): QuestionRequest | undefined {
  if (!isObject(value)) return undefined;
  return {
    requestId: text(value.requestId),
    title: text(value.title),
    kind: text(value.kind),
    answered: value.answered === true,
    answer: readAnswer(value.answer),
    questions: objects(value.questions).map((q) => ({
      id: text(q.id),
      question: text(q.question),
      multi: q.multi === true,
      options: objects(q.options).map((o) => ({ label: text(o.label), description: text(o.description) })),
    })),
  };
}

function readLink(value: unknown): AuthLink | undefined {
  if (!isObject(value)) return undefined;
  return {
    url: text(value.url),
    title: text(value.title),
    instructions: text(value.instructions),
    userCode: optText(value.userCode) || undefined,
    relay: value.relay === true,
  };
}

function readForm(value: unknown): CredentialForm | undefined {
  if (!isObject(value)) return undefined;
  return {
    requestId: text(value.requestId),
    title: text(value.title),
    fields: objects(value.fields).map((f) => ({
      name: text(f.name),
      label: text(f.label),
      type: text(f.type),
      required: f.required === true,
      placeholder: text(f.placeholder),
      value: typeof f.value === "string" ? f.value : typeof f.value === "number" ? String(f.value) : "",
    })),
    submitted: value.submitted === true,
    summary: text(value.summary),
  };
}

/** A conversation item from the server, or null when it has no usable id. */
export function readItem(value: unknown): ConversationItem | null {
  if (!isObject(value) || typeof value.id !== "string" || value.id === "") return null;
  const item: ConversationItem = { id: value.id, role: text(value.role), text: text(value.text) };
  const at = optText(value.at);
  if (at) item.at = at;
  const tool = readTool(value.tool);
  if (tool) item.tool = tool;
  const ask = readAsk(value.ask);
  if (ask) item.ask = ask;
  const link = readLink(value.link);
  if (link) item.link = link;
  const form = readForm(value.form);
  if (form) item.form = form;
  const level = optText(value.level);
  if (level) item.level = level;
  return item;
}

/** The items of a list, without entries that are not items and without a repeated id. */
export function readItems(value: unknown): ConversationItem[] {
  if (!Array.isArray(value)) return [];
  const seen = new Set<string>();
  const items: ConversationItem[] = [];
  for (const entry of value) {
    const item = readItem(entry);
    if (item && !seen.has(item.id)) {
      seen.add(item.id);
      items.push(item);
    }
  }
  return items;
}

/** The answer of a session read; anything unreadable reads as an empty, idle session. */
export function readDetail(value: unknown): SessionDetail {
  const session = isObject(value) && isObject(value.session) ? value.session : {};
  return {
    title: text(session.title),
    items: readItems(session.items),
    busy: isObject(value) && value.busy === true,
    hasMore: isObject(value) && value.hasMore === true,
  };
}

/** One entry of the session list, or null without an id. */
export function readSummary(value: unknown): SessionSummary | null {
  if (!isObject(value) || typeof value.id !== "string" || value.id === "") return null;
  const summary: SessionSummary = { id: value.id, projectId: text(value.projectId), title: text(value.title) };
  const createdAt = optText(value.createdAt);
  if (createdAt) summary.createdAt = createdAt;
  const updatedAt = optText(value.updatedAt);
  if (updatedAt) summary.updatedAt = updatedAt;
  const items = count(value.items);
  if (items !== undefined) summary.items = items;
  const turns = count(value.turns);
  if (turns !== undefined) summary.turns = turns;
  return summary;
}

/** A page of the session list: its readable entries and how many entries the answer held. */
export function readSummaries(value: unknown): { sessions: SessionSummary[]; size: number } {
  if (!Array.isArray(value)) return { sessions: [], size: 0 };
  const sessions = value.map(readSummary).filter((s): s is SessionSummary => s !== null);
  return { sessions, size: value.length };
}

/** The id of a created session, or null when the answer carries none. */
export function readCreatedId(value: unknown): string | null {
  return isObject(value) && typeof value.id === "string" && value.id !== "" ? value.id : null;
}
