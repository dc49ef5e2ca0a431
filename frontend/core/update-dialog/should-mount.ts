import { clientPlatform, clientVersion, type ClientPlatform } from "../bridge/client-bridge";

const isStatusPage = (pathname: string) => pathname === "/status" || pathname === "/status/";

/**
 * Whether the page gets the client update dialog: only inside a client (the client version is
 * present) that updates itself, so never in a plain browser or on iOS, and never on the public
 * status page.
 */
export function shouldMountUpdateDialog(
  pathname: string = window.location.pathname,
  version: string | undefined = clientVersion(),
  platform: ClientPlatform | undefined = clientPlatform(),
): boolean {
  return Boolean(version) && platform !== undefined && platform !== "ios" && !isStatusPage(pathname);
}
