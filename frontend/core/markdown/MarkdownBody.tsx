import { lazy, Suspense, type ComponentType } from "react";

/** The text as it came, line breaks kept: what shows until the renderer has loaded, or if it cannot. */
export function PlainText({ text }: { text: string }) {
  return (
    <div className="md-body md-plain" style={{ whiteSpace: "pre-wrap", overflowWrap: "anywhere" }}>
      {text}
    </div>
  );
}

const Renderer = lazy<ComponentType<{ text: string }>>(() => import("./MarkdownRenderer").catch(() => ({ default: PlainText })));

/** Loads the Markdown renderer's chunk ahead of first use. */
export function preloadMarkdown(): Promise<unknown> {
  return import("./MarkdownRenderer");
}

/**
 * Markdown of replies, Markdown widgets and project memory: tables, strike-through, task lists,
 * autolinks and footnotes; raw HTML as text; only safe addresses; images as links.
 */
export function MarkdownBody({ text }: { text: unknown }) {
  const source = typeof text === "string" ? text : "";
  return (
    <Suspense fallback={<PlainText text={source} />}>
      <Renderer text={source} />
    </Suspense>
  );
}
