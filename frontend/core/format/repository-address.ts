// Repository and resource addresses come from servers and users, and people write tokens into them
// ("https://ci:ghp_…@host/…", "…?private_token=…"). Every place that shows one reads it here: a web
// link only for a clean http(s) address, and a text with no user name, password, query or fragment.

export interface RepositoryAddress {
  /** The repository's web page, or null when the address is none (or carries more than host and path). */
  web: string | null;
  /** The address as shown when there is no link: nothing before the authority's last "@", nothing after "?" or "#". */
  text: string;
}

const SCHEME = /^([A-Za-z][A-Za-z0-9+.-]*:\/\/)([^/]*)(.*)$/s;
/** The short SSH form of the user git: "git@host:path". */
const SCP_GIT = /^git@([A-Za-z0-9.-]+):(?!\/\/)(.+)$/;
const SSH_SCHEME = /^ssh:\/\/(git@)?/i;
const withoutQuery = (text: string) => text.replace(/[?#].*$/s, "");

/** "ci:p" is no host and port; "h:8080", "h" and "[::1]:22" are. */
function notHostAndPort(authority: string): boolean {
  const colon = authority.lastIndexOf(":");
  return colon >= 0 && !authority.endsWith("]") && !/^\d*$/.test(authority.slice(colon + 1));
}

/**
 * The address without what may hold a secret: the user information, the query and the fragment.
 * The authority runs to the first "/" (a "?" or "#" before the "@" belongs to a password) and its
 * user information to its last "@". When what is left is no host and port ("ci:p" of "ci:p/ss@host"),
 * the password held a "/": then everything up to the address's last "@" goes.
 */
function shownText(address: string): string {
  const scheme = SCHEME.exec(address);
  if (scheme) {
    const [, prefix, authority, rest] = scheme;
    const at = authority.lastIndexOf("@");
    if (at < 0 && notHostAndPort(authority) && rest.includes("@")) return prefix + withoutQuery(rest.slice(rest.lastIndexOf("@") + 1));
    return prefix + withoutQuery(authority.slice(at + 1) + rest);
  }
  // No scheme (the short SSH form, a path): the authority is what stands before the first "/".
  const slash = address.indexOf("/");
  const head = slash < 0 ? address : address.slice(0, slash);
  return withoutQuery(address.slice(head.lastIndexOf("@") + 1));
}

function webAddress(candidate: string, dropPort: boolean): string | null {
  if (/[?#]/.test(candidate)) return null;
  let url: URL;
  try {
    url = new URL(candidate);
  } catch {
    return null;
  }
  if (url.protocol !== "https:" && url.protocol !== "http:") return null;
  if (url.hostname === "" || url.username !== "" || url.password !== "") return null;
  if (dropPort) url.port = ""; // an ssh port is no web port
  const path = url.pathname.replace(/\.git\/?$/, "");
  return `${url.protocol}//${url.host}${path === "/" ? "" : path}`;
}

function webOf(text: string): string | null {
  const scp = SCP_GIT.exec(text);
  if (scp) return webAddress(`https://${scp[1]}/${scp[2].replace(/^\/+/, "")}`, true);
  if (SSH_SCHEME.test(text)) return webAddress(text.replace(SSH_SCHEME, "https://"), true);
  if (/^https?:\/\//i.test(text)) return webAddress(text, false);
  return null;
}

/**
 * Reads a repository address: "git@host:path" and "ssh://[git@]host[:port]/path" link to https of
 * the same host and path, http(s) addresses to themselves, a trailing ".git" removed; an address with
 * a user name, password, query or fragment, or of any other scheme, gets no link.
 */
export function repositoryAddress(address: unknown): RepositoryAddress {
  if (typeof address !== "string") return { web: null, text: "" };
  const text = address.trim();
  return { web: text === "" ? null : webOf(text), text: shownText(text) };
}

/** Any address (a repository, a resource's endpoint) as shown: without user information, query or fragment. */
export function addressWithoutSecrets(address: unknown): string {
  return typeof address === "string" ? shownText(address.trim()) : "";
}

// An address inside free text ends where URL characters end (Chinese punctuation, spaces, quotes).
const ADDRESS_IN_TEXT = /\b[a-z][a-z0-9+.-]*:\/\/[A-Za-z0-9\-._~:/?#[\]@!$&*+,;=%]+/gi;

/** A text (a hand-over prompt) with every scheme address in it as the shared reader shows it. */
export function scrubCredentials(text: string): string {
  return text.replace(ADDRESS_IN_TEXT, (address) => addressWithoutSecrets(address));
}
