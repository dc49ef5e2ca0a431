/** The address of an authorisation page when it may be opened (http or https), with its host. */
export function openableLink(url: string): { href: string; host: string } | null {
  let parsed: URL;
  try {
    parsed = new URL(url);
  } catch {
    return null;
  }
  if (parsed.protocol !== "http:" && parsed.protocol !== "https:") return null;
  return { href: parsed.href, host: parsed.host };
}

/** An example of the loopback address a provider sends the browser back to. */
export const RELAY_EXAMPLE = "http://localhost:8976/oauth/callback?code=…";
