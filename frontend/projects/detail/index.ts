// The project detail page. The routes load the page itself lazily (ProjectPage.tsx, default
// export); other pages reuse the pieces below.

/**
 * The live indicator: `scope` "project" (with its `range`) or "server", and the object's `id`.
 * A page that needs the outcome itself (to pause its own refetch) polls with `useLivePolling`
 * and draws it with `LiveBadge`.
 */
export { LiveBadge, LiveIndicator } from "./LiveIndicator";
export { useLivePolling, liveKeys, type LiveTarget, type LiveOutcome } from "./use-live-polling";
export { liveView, acceptsLive, type LiveScope, type LiveFailure, type LiveView } from "./live-view";
export { LIVE_EVERY, LIVE_PAUSE, LIVE_TIMEOUT } from "./live-poller";
export { tabAddress, rangeSearch, TAB_IDS, type TabId } from "./address";
