// The task report interface as shown to the user: the example command, with the key as a shell
// variable for display, or with the real key on one line for copying.

export const EXAMPLE_REPORT = {
  externalId: "run-001",
  name: "日报生成",
  group: "skill",
  status: "running",
  progress: 40,
  message: "正在整理数据",
};

/** The report address: the project's ingest address and "/tasks", with one "/" between them. */
export function reportEndpoint(ingestUrl: string): string {
  return ingestUrl.trim().replace(/\/+$/, "") + "/tasks";
}

/**
 * A single-quoted shell word: nothing inside is expanded (`$(…)`, `$VAR`, back quotes), and a
 * quote ends the word, adds a double-quoted quote and opens a new word, so no backslash is needed.
 */
export function shellWord(text: string): string {
  return "'" + text.replaceAll("'", `'"'"'`) + "'";
}

/**
 * The example command. Without a key it reads the key from `$TERVALA_INGEST_TOKEN`, one option
 * per line; with one it holds that key and is a single line, ready to paste.
 */
export function reportCommand(ingestUrl: string, key?: string): string {
  const parts = [
    "curl -X POST " + shellWord(reportEndpoint(ingestUrl)),
    "-H " + (key === undefined ? '"Authorization: Bearer $TERVALA_INGEST_TOKEN"' : shellWord("Authorization: Bearer " + key)),
    "-H " + shellWord("Content-Type: application/json"),
    "-d " + shellWord(JSON.stringify(EXAMPLE_REPORT)),
  ];
  return parts.join(key === undefined ? " \\\n  " : " ");
}
