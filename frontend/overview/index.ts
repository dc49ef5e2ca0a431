export { UsageBoard, type UsageBoardProps } from "./usage/UsageBoard";
