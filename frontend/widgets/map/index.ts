// The resource architecture map and the pure pieces behind it.
//
// Embedding the map (a project board, a resources card, the projects list):
//
//   <ArchitectureMap
//     resources={summary.resources}        // resource records, as the server sent them
//     collectors={summary.collectors}      // collector summaries: lamps and the detail dialog
//     config={boardTopology(board) ?? undefined} // the board's topology; without one, links are inferred
//     projectName={summary.project.name}   // used by inferred links
//     projectId={summary.project.id}       // Git buttons of this project, usage panel, monitor button
//     servers={detail.servers}             // server frames
//     samples={detail.collectors}          // full collector records: readings, server usage
//   />
//
// The server page adds `onServer` (with `serverMapMerge` for its input), the public board
// `readOnly` (no requests, inert cards), the overview wall `wall` (with `wallLayout` plugged in,
// and its input from `wallMerge`). Malformed records are skipped, never thrown on; the map sizes itself to its container.
export { ArchitectureMap, type ArchitectureMapProps, type WallMode } from "./ArchitectureMap";
export type { LayoutArrow, LayoutFrame, MapLayout, MapLayoutFn, NodePlace } from "./layout-types";
export type { MapEdge, MapGraph } from "./graph";
export { buildGraph, inferredTopology } from "./graph";
export { layeredLayout } from "./layered-layout";
export { wallLayout } from "./wall-layout";
export { wallMerge, type WallMerge, type WallProjectMap } from "./wall-merge";
export { boardTopology, cleanResources, validTopology } from "./normalise";
export { serverMapMerge, type ServerMergeProject } from "./server-merge";
export { cardLabel, hostOf } from "./hosts";
export { storageMatch } from "./storage-match";
export { KindIcon } from "./KindIcon";
