export { FAST_DELAY, LIVE_STREAM_PATH, SLOW_DELAY, startLiveListener, type LiveListenerOptions } from "./live-listener";
export { routeEvent, type LiveActions, type LiveContext } from "./live-events";
export { queueKey, RefreshQueue, type Key, type Timers } from "./refresh-queue";
export { useLiveUpdates } from "./use-live-updates";
