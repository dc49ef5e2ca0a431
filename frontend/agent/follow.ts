// The transcript's follow mode in plain numbers; the hook applies them per animation frame.

/** Below this remaining distance (px) a follow step finishes the way. */
export const FINISH = 3;
/** Within this distance of the end (px), following resumes. */
export const RESUME = 2;
/** Beyond this distance (px), the "回到底部" button shows while not following. */
export const JUMP_BUTTON = 16;
/** Records earlier than the first shown are read within this distance of the top (px). */
export const TOP_THRESHOLD = 12;

export const remainingDistance = (el: { scrollHeight: number; clientHeight: number; scrollTop: number }) =>
  Math.max(0, el.scrollHeight - el.clientHeight - el.scrollTop);

/** How far one frame moves toward the end: the whole way when close or with reduced motion, else 30 %. */
export function followStep(remaining: number, reducedMotion: boolean): number {
  if (remaining <= 0) return 0;
  if (reducedMotion || remaining < FINISH) return remaining;
  return Math.ceil(remaining * 0.3);
}

/** Following after a scroll: ended by a move up of more than 1 px that leaves more than 2 px, resumed near the end. */
export function followAfterScroll(following: boolean, remaining: number, movedBy: number): boolean {
  if (remaining <= RESUME) return true;
  if (following && movedBy < -1) return false;
  return following;
}

export const showJumpButton = (following: boolean, remaining: number) => !following && remaining > JUMP_BUTTON;
