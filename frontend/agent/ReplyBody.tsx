import { memo } from "react";
import { splitBlocks } from "./split-blocks";

/**
 * One block of reply text. The one place that renders reply text: until the Markdown renderer is
 * in, the text shows plainly with its line breaks kept.
 */
const Block = memo(function Block({ text, caret }: { text: string; caret: boolean }) {
  return (
    <div className="reply-plain">
      {text}
      {caret && <span className="caret" aria-hidden />}
    </div>
  );
});

/**
 * The body of a reply or thought. While text streams in, it is drawn block by block: finished
 * blocks keep their element and are not rendered again, so each frame renders only the last,
 * growing block. `caret` ends the text with the blinking bar of live text.
 */
export function ReplyBody({ text, streaming, caret = false }: { text: string; streaming: boolean; caret?: boolean }) {
  const blocks = streaming ? splitBlocks(text) : [text];
  return (
    <div className="reply-body">
      {blocks.map((block, i) => (
        <Block key={i} text={block} caret={caret && i === blocks.length - 1} />
      ))}
    </div>
  );
}
