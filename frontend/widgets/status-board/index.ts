// The public status board: shows one shared board, read by its share token without signing in.
export { tokenKind, tokenOfHash, INVALID_LINK, type TokenKind } from "./token";
export { colourOf } from "./design";
export { StatusBoard } from "./StatusBoard";
export type { TaskListComponent } from "./BoardSections";
