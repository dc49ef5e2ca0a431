import { detectClient, type HostBridge } from "../bridge/client-detect";
import { activeConnection } from "../connections";
import { ALERTS_ROUTE, cleanNotice, pageRoute, type AlertNotice } from "./notice";
import { readNotifySetting, setDesktopRefused } from "./notify-setting";
import { foldedTitle, NotifyLimiter } from "./rate-limit";

export interface NotifierDeps {
  /** The desktop host's bridge; without it the browser's Notification API is used. */
  host?: HostBridge;
  /** Whether the user wants alerts on the desktop (for the active connection). */
  enabled: () => boolean;
  now?: () => number;
  setTimer?: (fn: () => void, ms: number) => unknown;
  /** The browser's notifications; absent where there are none. */
  Notification?: typeof Notification;
  /** Where a click on a browser notification leads. */
  open?: (route: string) => void;
}

export type Notifier = (notice: AlertNotice) => void;

/** Opens a route inside the page, as a history change the router follows. */
export function openRoute(route: string): void {
  window.focus();
  history.pushState(null, "", pageRoute(route));
  window.dispatchEvent(new PopStateEvent("popstate"));
}

/**
 * Sends alert notices to the desktop: through the host inside the desktop client, else through
 * the browser once it allowed it. At most five a minute; the rest are summed up in one.
 */
export function createNotifier(deps: NotifierDeps): Notifier {
  const { host, enabled, now = Date.now, setTimer = (fn, ms) => window.setTimeout(fn, ms), open = openRoute } = deps;
  const limiter = new NotifyLimiter();
  let summaryTimer = false;

  function send(notice: AlertNotice) {
    if (host) {
      host.call("Client.Notify", notice).then(
        (outcome) => setDesktopRefused(outcome === "unavailable"),
        () => setDesktopRefused(true),
      );
      return;
    }
    const Api = deps.Notification;
    if (!Api || Api.permission !== "granted") return;
    try {
      const shown = new Api(notice.title, { body: notice.body, tag: notice.tag || undefined });
      shown.onclick = () => {
        open(notice.path);
        shown.close();
      };
    } catch {
      // a browser that offers the API but refuses to show one (some need a service worker)
    }
  }

  function scheduleSummary() {
    const wait = limiter.summaryWait(now());
    if (summaryTimer || wait === undefined) return;
    summaryTimer = true;
    setTimer(() => {
      summaryTimer = false;
      const count = limiter.takeSummary(now());
      if (count > 0 && enabled()) send({ title: foldedTitle(count), body: "", tag: "folded", path: ALERTS_ROUTE });
      scheduleSummary();
    }, wait);
  }

  return (notice) => {
    if (!enabled()) return;
    if (limiter.admit(now())) send(cleanNotice(notice));
    else scheduleSummary();
  };
}

let shared: Notifier | undefined;

/** The page's one notifier, for the active connection. */
export function desktopNotify(notice: AlertNotice): void {
  shared ??= (() => {
    const host = detectClient(window)?.host;
    return createNotifier({
      host,
      Notification: typeof Notification === "undefined" ? undefined : Notification,
      enabled: () => {
        const id = activeConnection()?.id;
        return id !== undefined && readNotifySetting(id, host !== undefined);
      },
    });
  })();
  shared(notice);
}
