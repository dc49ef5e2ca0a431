/** Trims, strips every trailing "/" and assumes "http://" when no scheme is given. */
export function normaliseAddress(text: string): string {
  const trimmed = text.trim().replace(/\/+$/, "");
  if (trimmed === "" || /^https?:\/\//i.test(trimmed)) return trimmed;
  return "http://" + trimmed;
}
