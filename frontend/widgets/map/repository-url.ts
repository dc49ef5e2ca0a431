// Repository addresses come from servers and users; only a well-formed http(s), ssh or scp-style
// address becomes a web link, so a javascript: or data: address can never be opened from a card.

const SCP_STYLE = /^[^@/\s:]+@([A-Za-z0-9.-]+):(?!\/\/)(.+)$/;
const SSH_SCHEME = /^ssh:\/\//i;

function webAddress(candidate: string, dropPort: boolean): string | null {
  let url: URL;
  try {
    url = new URL(candidate);
  } catch {
    return null;
  }
  if (url.protocol !== "https:" && url.protocol !== "http:") return null;
  if (url.hostname === "") return null;
  // Credentials, query and fragment never travel to the browser; an ssh port is no web port.
  url.username = "";
  url.password = "";
  url.search = "";
  url.hash = "";
  if (dropPort) url.port = "";
  const path = url.pathname.replace(/\.git\/?$/, "");
  return `${url.protocol}//${url.host}${path === "/" ? "" : path}`;
}

/**
 * The web address of a repository: "git@host:path" and "ssh://[user@]host[:port]/path" become
 * https addresses of the same host and path; http(s) addresses are kept; a trailing ".git" is
 * removed. Anything else gives null and is shown as plain text.
 */
export function repositoryWebUrl(address: unknown): string | null {
  if (typeof address !== "string") return null;
  const text = address.trim();
  if (text === "") return null;
  const scp = SCP_STYLE.exec(text);
  if (scp && !text.includes("://")) return webAddress(`https://${scp[1]}/${scp[2].replace(/^\/+/, "")}`, true);
  if (SSH_SCHEME.test(text)) return webAddress(text.replace(SSH_SCHEME, "https://"), true);
  if (/^https?:\/\//i.test(text)) return webAddress(text, false);
  return null;
}
