export { MarkdownBody, PlainText, preloadMarkdown } from "./MarkdownBody";
export { safeUrl } from "./safe-url";
