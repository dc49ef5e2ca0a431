import { isRecord } from "../core/types/loose";

/** The server's upgrade status (GET and POST /api/update), every field typed. */
export interface UpgradeStatus {
  phase: string;
  current: string;
  target: string;
  latest: string;
  available: boolean;
  reason: string;
  message: string;
}

// Texts only: a phase or message of another type is no fact at all.
const text = (value: unknown): string => (typeof value === "string" ? value : "");

export function readUpgradeStatus(answer: unknown): UpgradeStatus {
  const s = isRecord(answer) ? answer : {};
  return {
    phase: text(s.phase),
    current: text(s.current),
    target: text(s.target),
    latest: text(s.latest),
    available: s.available === true,
    reason: text(s.reason),
    message: text(s.message),
  };
}

const BUSY_PHASES = new Set(["starting", "checking", "downloading", "verifying", "restarting"]);

export const isBusyPhase = (phase: string | undefined): boolean => phase !== undefined && BUSY_PHASES.has(phase);

/** An upgrade is followed for at most this long without being confirmed. */
export const GIVE_UP_MS = 600_000;
export const POLL_MS = 2_000;
export const GIVE_UP_TEXT = "升级状态暂时无法确认，请重新检查版本。";

export interface UpgradeInputs {
  /** The version this page started and still follows; "" for none. */
  pending: string;
  status: UpgradeStatus | undefined;
  /** A start request is in flight. */
  starting: boolean;
  /** A target whose following was given up; it is not adopted again. */
  abandoned: string;
}

export interface BoxState {
  busy: boolean;
  failed: boolean;
  done: boolean;
}

/** The status shows an upgrade running that is still followed (not one given up on). */
const runningFollowed = (status: UpgradeStatus | undefined, abandoned: string): boolean =>
  status !== undefined && isBusyPhase(status.phase) && !(abandoned !== "" && status.target === abandoned);

export function boxState({ pending, status, starting, abandoned }: UpgradeInputs): BoxState {
  const phase = status?.phase;
  return {
    busy: pending !== "" || runningFollowed(status, abandoned) || starting,
    failed: phase === "failed" || phase === "rolled_back",
    done: phase === "done" && status !== undefined && status.current === status.target,
  };
}

/**
 * What following the upgrade asks for now:
 * - "finish": the pending version is settled (done, failed, or running idle): clear it and refresh;
 * - "wait": keep following, with the give-up timer running;
 * - "adopt": a busy upgrade that this page did not start: follow its target;
 * - "none": nothing to do.
 */
export type FollowStep = { kind: "finish" } | { kind: "wait" } | { kind: "adopt"; target: string } | { kind: "none" };

export function followStep(inputs: UpgradeInputs): FollowStep {
  const { pending, status, starting, abandoned } = inputs;
  if (starting) return { kind: "none" };
  if (pending !== "") {
    const { done, failed } = boxState(inputs);
    const settledIdle = status?.phase === "idle" && status.current === pending;
    return done || failed || settledIdle ? { kind: "finish" } : { kind: "wait" };
  }
  // An upgrade given up on stays given up: adopting it again would follow it for ever.
  if (status && runningFollowed(status, abandoned) && status.target !== "") return { kind: "adopt", target: status.target };
  return { kind: "none" };
}

/** The status line while busy: the lost connection first, then the server's progress text. */
export function busyLine(readFailed: boolean, status: UpgradeStatus | undefined): string {
  if (readFailed) return "等待服务重新连接…";
  if (status && isBusyPhase(status.phase) && status.message !== "") return status.message;
  return "正在确认升级进度…";
}

/** The status read asks the server to check for a newer version only when nothing is followed. */
export const statusPath = (pending: string): string => (pending === "" ? "/api/update?check=1" : "/api/update");

/** Poll while an upgrade is followed or running (one given up on is not polled for). */
export const pollInterval = (pending: string, status: UpgradeStatus | undefined, abandoned: string): number | false =>
  pending !== "" || runningFollowed(status, abandoned) ? POLL_MS : false;
