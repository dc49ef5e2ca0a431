export { MapViewport, type MapViewportProps } from "./MapViewport";
export type { View, ViewState } from "./view-math";
