export { Gauge, type GaugeProps } from "./Gauge";
export { gaugeState, GAUGE_WORDS, GAUGE_COLORS, type GaugeInput, type GaugeState, type GaugeTone } from "./gauge";
export { HourBars, type HourBarsProps } from "./HourBars";
export { hourColumns, hourAge, fitSegments, type HourColumn, type HourSegment, type HourTipRow } from "./hour-bars";
export { TASK_COLORS, TASK_WORDS, taskColor, taskWord, type TaskStatus } from "./task-colors";
export { cardsCss, useCardStyles } from "./card-styles";
