import { createContext, useContext } from "react";
import type { CardRequest } from "../agent-api";

/** How a card posts its answer for the session on screen (the conversation's `postCard`). */
export type CardPost = (kind: CardRequest, body: object) => Promise<unknown>;

export const CardPostContext = createContext<CardPost | null>(null);

const noSession: CardPost = () => Promise.reject(new Error("没有打开的会话"));

export const useCardPost = (): CardPost => useContext(CardPostContext) ?? noSession;

/** The text of a failed request, to show as it is. */
export const failureText = (err: unknown) => (err instanceof Error ? err.message : String(err));
