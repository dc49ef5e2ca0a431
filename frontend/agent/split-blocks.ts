/**
 * Splits Markdown text at blank lines into blocks that render alike alone and together, so that a
 * streaming reply re-renders only its last, growing block. A fenced code block (``` or ~~~) stays
 * whole, blank lines inside it included; the blocks joined again give back the text.
 */
export function splitBlocks(text: string): string[] {
  const blocks: string[] = [];
  const lines = text.split("\n");
  let start = 0; // index in `text` where the current block begins
  let at = 0;
  let fence: string | null = null;
  let sawContent = false;
  for (let i = 0; i < lines.length; i++) {
    const line = lines[i];
    const end = at + line.length + (i < lines.length - 1 ? 1 : 0);
    const marker = /^ {0,3}(`{3,}|~{3,})/.exec(line);
    if (fence) {
      if (marker && marker[1][0] === fence[0] && marker[1].length >= fence.length && line.trim() === marker[1]) fence = null;
    } else if (marker) {
      fence = marker[1];
    } else if (line.trim() === "" && sawContent) {
      // A blank line after content ends the block; it stays with the block it ends.
      const next = lines[i + 1];
      if (next !== undefined && next.trim() !== "" && !/^( {4}|\t)/.test(next)) {
        blocks.push(text.slice(start, end));
        start = end;
        sawContent = false;
        at = end;
        continue;
      }
    }
    if (line.trim() !== "") sawContent = true;
    at = end;
  }
  if (start < text.length || blocks.length === 0) blocks.push(text.slice(start));
  return blocks;
}

/**
 * The blocks of `text` given those of an earlier `prevText`: when the text only grew, the blocks
 * before the last one stay (the same strings) and only the rest is split again, so a growing
 * reply costs the length of its last block, not of the whole text. Same result as `splitBlocks`.
 */
export function extendBlocks(prevText: string, prevBlocks: readonly string[], text: string): string[] {
  if (prevBlocks.length === 0 || !text.startsWith(prevText)) return splitBlocks(text);
  const settled = prevBlocks.slice(0, -1);
  const from = prevText.length - prevBlocks[prevBlocks.length - 1].length;
  return [...settled, ...splitBlocks(text.slice(from))];
}
