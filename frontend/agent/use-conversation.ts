import { useCallback, useEffect, useRef, useState, useSyncExternalStore } from "react";
import { activeConnection } from "../core/connections";
import { refresh } from "../core/query";
import { subscribe } from "../core/stream";
import { toast } from "../core/toast/notify";
import { Conversation, pageDeps, type ConversationDeps } from "./conversation";
import type { ConversationState } from "./conversation-state";

const defaultDeps = (): ConversationDeps =>
  pageDeps({
    subscribe: (path, onEvent, onConnection) => subscribe(path, onEvent, onConnection),
    connectionId: () => activeConnection()?.id ?? "",
    notify: toast,
    refresh: (families) => void refresh(families),
  });

/** The conversation of one scope, started on mount and left on unmount. */
export function useConversation(projectId: string, initialDraft: string | undefined, deps?: ConversationDeps) {
  const [conversation] = useState(() => new Conversation({ projectId, initialDraft }, deps ?? defaultDeps()));
  useEffect(() => {
    conversation.start();
    return () => conversation.dispose();
  }, [conversation]);
  return conversation;
}

const sameFields = <T extends object>(a: T, b: T) => {
  const keys = Object.keys(a) as (keyof T)[];
  return keys.length === Object.keys(b).length && keys.every((key) => Object.is(a[key], b[key]));
};

/**
 * A part of the conversation's state, `select`ed from each snapshot (`select` must be stable);
 * the component redraws only when a field of that part changes. So a streamed batch, which
 * changes only the items, redraws the transcript and not the frame around it.
 */
export function useConversationPart<T extends object>(conversation: Conversation, select: (state: ConversationState) => T): T {
  const held = useRef<{ state: ConversationState; part: T } | null>(null);
  const read = useCallback(() => {
    const state = conversation.getState();
    const last = held.current;
    if (last?.state === state) return last.part;
    const part = select(state);
    held.current = { state, part: last && sameFields(last.part, part) ? last.part : part };
    return held.current.part;
  }, [conversation, select]);
  return useSyncExternalStore(conversation.subscribe, read, read);
}
