import { memo, useRef } from "react";
import { MarkdownBody } from "../core/markdown";
import { extendBlocks } from "./split-blocks";

/** One block of reply text, rendered as Markdown (plain text with its line breaks until the renderer has loaded). */
const Block = memo(function Block({ text }: { text: string }) {
  return <MarkdownBody text={text} />;
});

/** Blocks are drawn in sections of this many, so a long reply's settled part is not even compared. */
const SECTION = 16;

const Section = memo(
  function Section({ blocks }: { blocks: string[] }) {
    return (
      <div className="reply-section">
        {blocks.map((block, i) => (
          <Block key={i} text={block} />
        ))}
      </div>
    );
  },
  (a, b) => a.blocks.length === b.blocks.length && a.blocks.every((block, i) => block === b.blocks[i]),
);

/**
 * The body of a reply or thought. While text streams in it is drawn block by block: finished
 * blocks keep their element and are not parsed again, so each frame parses only the last, growing
 * block. Once the text is final it is rendered whole (references and footnotes across blocks
 * resolve). `caret` ends the text with the blinking bar of live text.
 */
export function ReplyBody({ text, streaming, caret = false }: { text: string; streaming: boolean; caret?: boolean }) {
  const split = useRef<{ text: string; blocks: string[] }>({ text: "", blocks: [] });
  if (streaming && split.current.text !== text) split.current = { text, blocks: extendBlocks(split.current.text, split.current.blocks, text) };
  const className = caret ? "reply-body with-caret" : "reply-body";
  if (!streaming) {
    return (
      <div className={className}>
        <Block text={text} />
      </div>
    );
  }
  const blocks = split.current.blocks;
  const sections: string[][] = [];
  for (let i = 0; i < blocks.length; i += SECTION) sections.push(blocks.slice(i, i + SECTION));
  return (
    <div className={className}>
      {sections.map((section, i) => (
        <Section key={i} blocks={section} />
      ))}
    </div>
  );
}
