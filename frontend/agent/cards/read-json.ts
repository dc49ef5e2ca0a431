/**
 * A tool result read as a JSON object, or null. Only a text that begins with "{" is parsed, so
 * the progress text of a running tool (or a megabyte of plain output) costs no parse at all.
 */
export function readJsonObject(result: string): Record<string, unknown> | null {
  const start = result.search(/\S/);
  if (start < 0 || result[start] !== "{") return null;
  try {
    const value: unknown = JSON.parse(result);
    return typeof value === "object" && value !== null && !Array.isArray(value) ? (value as Record<string, unknown>) : null;
  } catch {
    return null;
  }
}
