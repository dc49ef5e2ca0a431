import { addressWithoutSecrets } from "../../core/format";
import type { Resource } from "../../core/types/resource";

/** An endpoint without its http(s) scheme and a final slash. */
export function cleanEndpoint(endpoint: string): string {
  return addressWithoutSecrets(endpoint)
    .replace(/^https?:\/\//i, "")
    .replace(/\/$/, "");
}

/** The label of a card: a CDN by its address, everything else by its name. */
export function cardLabel(resource: Resource): string {
  const cleaned = cleanEndpoint(resource.endpoint);
  if (resource.kind === "cdn" && cleaned !== "") return cleaned;
  return resource.name || cleaned;
}

/** The lower-cased host name of an address (with or without scheme); empty for anything else. */
export function hostOf(value: string): string {
  if (value === "") return "";
  let address = value.startsWith("//") ? value.slice(2) : value;
  if (!address.includes("://")) address = "https://" + address;
  try {
    return new URL(address).hostname.toLowerCase().replace(/\.$/, "");
  } catch {
    return "";
  }
}
