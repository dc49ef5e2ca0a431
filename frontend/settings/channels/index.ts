export { ChannelsPanel } from "./ChannelsPanel";
