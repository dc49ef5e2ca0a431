// The version of a server upgrade this page started and still follows, per connection, kept in
// session storage so that a reload of the page resumes following it.

const keyOf = (connectionId: string) => "tv.upgrade." + connectionId;

export function readPendingUpgrade(connectionId: string): string {
  try {
    return sessionStorage.getItem(keyOf(connectionId)) ?? "";
  } catch {
    return "";
  }
}

export function writePendingUpgrade(connectionId: string, version: string): void {
  try {
    if (version === "") sessionStorage.removeItem(keyOf(connectionId));
    else sessionStorage.setItem(keyOf(connectionId), version);
  } catch {
    // storage blocked: the upgrade is followed until the page reloads
  }
}
