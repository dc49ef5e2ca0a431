export { createNotifier, desktopNotify, openRoute, type Notifier, type NotifierDeps } from "./desktop-notifier";
export { alertPath, pageRoute, ALERTS_ROUTE, type AlertNotice } from "./notice";
export {
  desktopRefused,
  notifyKey,
  NOTIFY_SETTING_EVENT,
  onDesktopRefusedChange,
  readNotifySetting,
  setDesktopRefused,
  writeNotifySetting,
} from "./notify-setting";
export { foldedTitle, NotifyLimiter, NOTIFY_LIMIT } from "./rate-limit";
