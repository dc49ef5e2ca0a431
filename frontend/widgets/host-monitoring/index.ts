// Host monitoring: the views of a server's and a container's health and a resource's usage that
// the servers pages, the architecture map's dialogs and the project board share. Others import
// only from here.
import "./host-monitoring.css";

/** Usage track: a 0–100 % meter (`value`, accessible `label`, optional `title`, `small`). */
export { UsageTrack, type UsageTrackProps } from "./UsageTrack";
/** Tiny meter: `name`, `value` in percent, optional `text` shown instead of the percentage. */
export { TinyMeter, type TinyMeterProps } from "./TinyMeter";
/** Container readings for map cards: `values` = a docker collector's `lastValues`. */
export { ContainerReadings, type ContainerReadingsProps } from "./ContainerReadings";
/** Host info for server frames: `server` (name, host) and its health `collector`. */
export { HostInfo, type HostInfoProps } from "./HostInfo";
/** Disk bars: `collector` = a health collector; one track per disk or the total. */
export { DiskBars, type DiskBarsProps } from "./DiskBars";
/** Server usage for server tiles: `collector`, `projectNames` (id → name), `compact`. */
export { ServerUsage, type ServerUsageProps } from "./ServerUsage";
/** CPU history of a health collector (part of the server usage outside compact mode). */
export { CpuHistory } from "./CpuHistory";
/** Monitor detail of a health collector by `id` (map dialogs, server detail page). */
export { MonitorDetail, type MonitorDetailProps } from "./MonitorDetail";
/** One history chart of a health collector: its answer's `type`, `series`, `lastValues` and a series `choice`. */
export { HistoryChart, type HistoryChartProps } from "./HistoryChart";
/** The monitor detail in a wide dialog: `id`, `name` (the title), `onClose`. */
export { MonitorDetailDialog, type MonitorDetailDialogProps } from "./MonitorDetailDialog";
/** Resource usage panel for the resource detail dialog: `projectId`, `resource`, `vendor` label, `compact`. */
export { ResourceUsagePanel, type ResourceUsagePanelProps } from "./ResourceUsagePanel";
/** The editor of a resource's `detail` (title and metrics); the usage panel opens it. */
export { ResourceDetailEditor, type ResourceDetailEditorProps } from "./ResourceDetailEditor";
export { PanelBoundary } from "./PanelBoundary";

export { percentText, gigabytesText, containerMemoryText, readingOf } from "./number-text";
export { disksOf, readingsOf, reading, type CollectorLike, type Disk } from "./readings";
export { diskLabels } from "./disk-labels";
export { usageScale, usageValueText, metricColor, type UsageScale } from "./usage-scale";
export { cleanPoints } from "./points";
export { PERIOD_LABELS, periodLabel } from "./usage-text";
