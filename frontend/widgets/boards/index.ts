// Shared boards: the list with its sharing actions and the editor (the page of /boards).
export { BoardsPage } from "./BoardsPage";
export { embedCode, shareLink, webOrigin, type LinkPlace } from "./share-link";
export { tileKey, type SharedBoard, type Tile } from "./board-record";
