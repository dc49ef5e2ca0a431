import { memo } from "react";
import { MarkdownBody } from "../core/markdown";
import { splitBlocks } from "./split-blocks";

/** One block of reply text, rendered as Markdown (plain text with its line breaks until the renderer has loaded). */
const Block = memo(function Block({ text }: { text: string }) {
  return <MarkdownBody text={text} />;
});

/**
 * The body of a reply or thought. While text streams in, it is drawn block by block: finished
 * blocks keep their element and are not parsed again, so each frame parses only the last,
 * growing block. `caret` ends the text with the blinking bar of live text.
 */
export function ReplyBody({ text, streaming, caret = false }: { text: string; streaming: boolean; caret?: boolean }) {
  const blocks = streaming ? splitBlocks(text) : [text];
  return (
    <div className={caret ? "reply-body with-caret" : "reply-body"}>
      {blocks.map((block, i) => (
        <Block key={i} text={block} />
      ))}
    </div>
  );
}
