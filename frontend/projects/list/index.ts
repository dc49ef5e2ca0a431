// The projects list. Its lanes are also the overview's project lanes; the top bar uses the
// new-project dialog. The page itself is ProjectsPage.tsx, loaded lazily by the routes.
export { ProjectLane, ProjectLanes, type ProjectLaneProps, type ProjectLanesProps } from "./ProjectLane";
export { laneRow, laneRows, projectPath, type LaneRow } from "./lane-row";
export { ResourceChainView, type ResourceChainViewProps } from "./ResourceChainView";
export { MiniMetric, type MiniMetricProps } from "./MiniMetric";
export { filterProjects, searchText, STATUS_RANK, type ProjectFilter } from "./filter";
export { resourceChain, chains, HEAD_KIND_ORDER, type ChainNode, type ResourceChain } from "./chain";
export { miniView, miniColor, type MiniView } from "./mini-metric";
export { lanePills, latestLine, laneDelay } from "./lane";
export { NewProjectDialog, type NewProjectDialogProps } from "./NewProjectDialog";
export { ProjectEntryButtons, type ProjectEntryButtonsProps } from "./ProjectEntryButtons";
