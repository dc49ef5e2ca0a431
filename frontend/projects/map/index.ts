// The resource architecture map. Callers give it resources, collectors and (optionally) a
// topology configuration; see ArchitectureMapProps for every input.
export { ArchitectureMap, type ArchitectureMapProps, type WallMode } from "./ArchitectureMap";
export type { LayoutFrame, LayoutArrow, MapLayout, MapLayoutFn, NodePlace } from "./layout-types";
export type { MapEdge, MapGraph } from "./graph";
export { buildGraph, inferredTopology } from "./graph";
export { layeredLayout } from "./layered-layout";
export { boardTopology, cleanResources, validTopology } from "./normalise";
export { serverMapMerge, type ServerMergeProject } from "./server-merge";
export { hostOf, cardLabel } from "./hosts";
export { storageMatch } from "./storage-match";
export { repositoryWebUrl } from "./repository-url";
