export { BOARD_READY, WIDGET_HEIGHT, WIDGET_RESULT, type FrameMessage, type Payload } from "./protocol";
export { readThemeRecord, type ThemeRecord } from "./theme-record";
