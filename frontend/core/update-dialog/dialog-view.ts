import type { ClientPlatform, UpdateState } from "../bridge/client-bridge";
import { isBusy, type UpdateCommand } from "./update-phase";

export const NOTES_LIMIT = 1500;

export type HeaderIcon = "spinner" | "alert" | "download" | "check";

export interface DialogButton {
  label: string;
  /** "close" only hides the dialog; anything else is sent to the update manager. */
  action: "close" | UpdateCommand;
  primary: boolean;
  icon?: "download" | "restart";
}

export interface ProgressView {
  /** 0–100 while downloading with a known total; undefined draws an indeterminate bar. */
  percent: number | undefined;
  /** The line under the bar, only while downloading. */
  detail?: { sizes: string; percent?: string };
}

export interface DialogView {
  phase: string;
  heading: string;
  /** The offered release, shown after the running version; "" when the state has none. */
  nextVersion: string;
  paragraph?: string;
  icon: HeaderIcon;
  progress?: ProgressView;
  buttons: DialogButton[];
}

const HEADINGS: Record<string, string> = {
  checking: "正在检查更新",
  current: "已是最新版本",
  available: "发现新版本",
  downloading: "正在下载更新",
  verifying: "正在校验安装包",
  ready: "更新已就绪",
  failed: "更新未完成",
  disabled: "当前无法自动更新",
  cancelling: "正在取消",
};

const DEFAULT_NOTES = "点击下载后将自动校验更新包，确认后再重启或安装。";
const READY_DESKTOP = "签名校验已通过。重启后即可使用新版，也可以留到下次启动时生效。";
const READY_ANDROID = "签名校验已通过。点击安装后，请在系统窗口中确认。";
const FAILED = "网络连接或安装包校验遇到问题，请检查网络后重试。";
const DISABLED = "请确认应用安装目录可写，或从官网下载新版安装包。";

const emptyState: UpdateState = { phase: "current", version: "", notes: "", received: 0, total: 0 };

const LATER: DialogButton = { label: "稍后", action: "close", primary: false };
const CLOSE: DialogButton = { label: "关闭", action: "close", primary: false };

/** Bytes as megabytes with two decimals: 5242880 → "5.00 MB". */
export function megabytes(bytes: number): string {
  return `${(bytes / 1048576).toFixed(2)} MB`;
}

/** received × 100 ÷ total rounded down and capped at 100; undefined while the total is unknown. */
export function downloadPercent(received: number, total: number): number | undefined {
  if (!(total > 0)) return undefined;
  return Math.min(100, Math.floor((Math.max(0, received) * 100) / total));
}

/** Release notes trimmed and cut to the limit, counted in characters so no emoji is split. */
export function releaseNotes(notes: string): string {
  const trimmed = notes.trim();
  if (trimmed.length <= NOTES_LIMIT) return trimmed;
  return Array.from(trimmed).slice(0, NOTES_LIMIT).join("");
}

function paragraphFor(state: UpdateState, android: boolean): string | undefined {
  switch (state.phase) {
    case "available":
      return releaseNotes(state.notes) || DEFAULT_NOTES;
    case "ready":
      return android ? READY_ANDROID : READY_DESKTOP;
    case "failed":
      return FAILED;
    case "disabled":
      return DISABLED;
    default:
      return undefined;
  }
}

function iconFor(phase: string): HeaderIcon {
  if (isBusy(phase)) return "spinner";
  if (phase === "failed" || phase === "disabled") return "alert";
  if (phase === "available") return "download";
  return "check";
}

function progressFor(state: UpdateState): ProgressView | undefined {
  if (!isBusy(state.phase)) return undefined;
  if (state.phase !== "downloading") return { percent: undefined };
  const { received, total } = state;
  const percent = downloadPercent(received, total);
  let sizes = megabytes(received);
  if (total > 0) sizes += ` / ${megabytes(total)}`;
  else if (received === 0) sizes = "正在连接下载服务器";
  return { percent, detail: { sizes, percent: percent === undefined ? undefined : `${percent}%` } };
}

function buttonsFor(state: UpdateState, android: boolean): DialogButton[] {
  switch (state.phase) {
    case "checking":
      return [{ label: "取消检查", action: "cancel", primary: false }];
    case "downloading":
      return [{ label: "取消下载", action: "cancel", primary: false }];
    case "verifying":
    case "cancelling":
      return [];
    case "available": {
      const size = state.total > 0 ? ` · ${megabytes(state.total)}` : "";
      return [LATER, { label: `下载更新${size}`, action: "download", primary: true, icon: "download" }];
    }
    case "ready":
      return [LATER, { label: android ? "立即安装" : "立即重启", action: "install", primary: true, icon: "restart" }];
    case "failed":
      return [CLOSE, { label: "重新检查", action: "check", primary: true }];
    default:
      return [CLOSE];
  }
}

/**
 * Everything the dialog shows for a state. A closed dialog (null) and a phase the dialog has no
 * words for are drawn as "current", so the dialog never shows an empty heading.
 */
export function dialogView(state: UpdateState | null, platform: ClientPlatform | undefined): DialogView {
  const shown = state !== null && state.phase in HEADINGS ? state : { ...(state ?? emptyState), phase: "current" };
  const android = platform === "android";
  const heading = shown.phase === "ready" && android ? "安装包已就绪" : HEADINGS[shown.phase];
  return {
    phase: shown.phase,
    heading,
    nextVersion: shown.version,
    paragraph: paragraphFor(shown, android),
    icon: iconFor(shown.phase),
    progress: progressFor(shown),
    buttons: buttonsFor(shown, android),
  };
}
