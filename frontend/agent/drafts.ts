/** The key of the draft typed before any session exists. */
export const NO_SESSION = "\u0000none";

/** Unsent text per session, in memory only; the draft of "no session yet" has its own key. */
export class DraftMemory {
  private drafts = new Map<string, string>();

  save(session: string | null, text: string): void {
    const key = session ?? NO_SESSION;
    if (text === "") this.drafts.delete(key);
    else this.drafts.set(key, text);
  }

  take(session: string | null): string {
    return this.drafts.get(session ?? NO_SESSION) ?? "";
  }

  forget(session: string | null): void {
    this.drafts.delete(session ?? NO_SESSION);
  }
}

/** The per-tab storage key of the last session selected in a scope. */
export function lastSessionKey(connectionId: string, projectId: string): string {
  return "tv.chat." + connectionId + "." + projectId;
}
