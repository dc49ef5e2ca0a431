export { subscribe, type Clock, type StreamDeps } from "./event-stream";
export { EventParser, parseEvents, type StreamMessage } from "./parse-events";
export { FIRST_DELAY, MAX_DELAY, nextDelay } from "./next-delay";
