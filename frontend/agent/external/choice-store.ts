// The key last chosen on a connection. Only an explicit choice (or a new key) is written: the
// fall-back to the newest key is not, so a key created meanwhile keeps its place as the choice.
const choiceKey = (connectionId: string) => "tv.external-choice." + connectionId;

export function readChoice(connectionId: string): string | null {
  try {
    return localStorage.getItem(choiceKey(connectionId));
  } catch {
    return null;
  }
}

export function writeChoice(connectionId: string, keyId: string): void {
  try {
    localStorage.setItem(choiceKey(connectionId), keyId);
  } catch {
    // Storage refused (private mode, full): the choice lasts for this visit only.
  }
}
