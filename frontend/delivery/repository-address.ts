// What this tab writes of a repository address beyond the shared reader (core/format), which
// gives the text shown and the source page: the address a bind posts back.

const URL_FORM = /^([a-z][a-z0-9+.-]*:\/\/)([^/?#]*)([^?#]*)/i;
const LOGIN = /^[A-Za-z0-9._-]+$/;

/** What of a user part stays: a plain login name for ssh (the remote needs it), nothing else. */
function keptUser(user: string, ssh: boolean): string {
  if (!ssh) return "";
  const login = user.split(":")[0];
  return LOGIN.test(login) ? login + "@" : "";
}

/**
 * The address as the bind form holds and posts it: without credentials, yet still a working
 * remote. For http(s) and other schemes everything before the authority's last "@" goes, and the
 * query and fragment; for ssh and the short "user@host:path" form the password goes and the login
 * name ("git@") stays. Other texts (a path on a server) stay as they are.
 */
export function storableAddress(address: string): string {
  const url = URL_FORM.exec(address);
  if (url) {
    const [, scheme, authority, path] = url;
    const at = authority.lastIndexOf("@");
    const host = at < 0 ? authority : keptUser(authority.slice(0, at), /ssh/i.test(scheme)) + authority.slice(at + 1);
    return scheme + host + path;
  }
  const slash = address.indexOf("/");
  const at = (slash < 0 ? address : address.slice(0, slash)).lastIndexOf("@");
  if (at < 0) return address;
  return keptUser(address.slice(0, at), true) + address.slice(at + 1);
}
