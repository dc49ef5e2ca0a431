import type { PaletteEntry, PaletteSource } from "../../core/palette/registry";
import type { SharedBoard } from "./board-record";
import { sharedBoardsKey, sharedBoardsOptions } from "./queries";

// The boards' palette entries: each shared board, opened on the boards page.

export function boardEntries(boards: readonly SharedBoard[] | undefined): PaletteEntry[] {
  return (boards ?? [])
    .filter((b) => b.id !== "")
    .map((b) => ({ id: "board:" + b.id, label: b.title || "未命名看板", group: "看板", keywords: [b.path], to: "/boards" }));
}

export const boardsPaletteSource: PaletteSource = {
  id: "boards",
  load: ({ client, connectionId }) => client.ensureQueryData(sharedBoardsOptions(connectionId)),
  entries: ({ client, connectionId }) => boardEntries(client.getQueryData<SharedBoard[]>(sharedBoardsKey(connectionId))),
};
