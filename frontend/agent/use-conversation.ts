import { useEffect, useState, useSyncExternalStore } from "react";
import { activeConnection } from "../core/connections";
import { refresh } from "../core/query";
import { subscribe } from "../core/stream";
import { toast } from "../core/toast/notify";
import { Conversation, pageDeps, type ConversationDeps } from "./conversation";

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
  const state = useSyncExternalStore(conversation.subscribe, conversation.getState, conversation.getState);
  return { conversation, state };
}
