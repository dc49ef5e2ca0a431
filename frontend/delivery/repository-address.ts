import { repositoryWebUrl } from "../widgets/map";

// Repository addresses come from users and servers and may carry credentials (a token as the
// user of an https address, a password, a token in the query). The page shows, posts back and
// copies them only without those.

const URL_FORM = /^([a-z][a-z0-9+.-]*:\/\/)([^/?#]*)([^?#]*)/i;
const LOGIN = /^[A-Za-z0-9._-]+$/;

/** What of a user part stays: a plain login name for ssh (the address needs it), nothing else. */
function keptUser(user: string, ssh: boolean): string {
  if (!ssh) return "";
  const login = user.split(":")[0];
  return LOGIN.test(login) ? login + "@" : "";
}

/**
 * The address without credentials: for http(s) and other schemes everything before the last "@"
 * of the authority, and the query and fragment; for ssh and the short "user@host:path" form the
 * password, keeping the login name. Other texts (a path on a server) stay as they are.
 */
export function withoutCredentials(address: string): string {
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

// An address inside free text ends where URL characters end (Chinese punctuation, spaces, quotes).
const ADDRESS_IN_TEXT = /\b[a-z][a-z0-9+.-]*:\/\/[A-Za-z0-9\-._~:/?#[\]@!$&*+,;=%]+/gi;

/** A text (a hand-over prompt) with every scheme address in it written without credentials. */
export function scrubCredentials(text: string): string {
  return text.replace(ADDRESS_IN_TEXT, (address) => withoutCredentials(address));
}

/**
 * The web page of a repository for "查看源码 ↗", or null when the address gives none; an address
 * with a query or fragment gives none either (the shared conversion would drop them and link anyway).
 */
export function sourcePage(address: string): string | null {
  return /[?#]/.test(address) ? null : repositoryWebUrl(address);
}
