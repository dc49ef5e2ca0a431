import { queryOptions, useQuery } from "@tanstack/react-query";
import { api } from "../../core/api";
import { boardsOf, type SharedBoard } from "./board-record";

export const sharedBoardsKey = (connectionId: string) => ["shared-boards", connectionId] as const;

/** The shared boards of the active server, read as outside input. */
export const sharedBoardsOptions = (connectionId: string) =>
  queryOptions({
    queryKey: sharedBoardsKey(connectionId),
    queryFn: async ({ signal }) => boardsOf(await api.get<unknown>("/api/shared-boards", signal)),
  });

export function useSharedBoards(connectionId: string) {
  return useQuery(sharedBoardsOptions(connectionId));
}

export type BoardOp = { op: "save"; board: SharedBoard } | { op: "delete" | "disable" | "rotate"; id: string };

export const postBoards = (body: BoardOp): Promise<unknown> => api.post<unknown>("/api/shared-boards", body);
