import type { Element, Root, RootContent } from "hast";

// The footnotes section's heading carries the fixed id "footnote-label", and every footnote
// reference points at it; with two replies on one page those ids would collide. This rehype step
// gives the heading and its references the block's own prefix, as the footnote ids already have.

const LABEL = "footnote-label";

function walk(node: Root | RootContent, prefix: string): void {
  if (node.type === "element") {
    const props = (node as Element).properties;
    if (props.id === LABEL) props.id = prefix + LABEL;
    const described = props.ariaDescribedBy;
    if (Array.isArray(described)) props.ariaDescribedBy = described.map((v) => (v === LABEL ? prefix + LABEL : v));
  }
  if ("children" in node) for (const child of node.children) walk(child, prefix);
}

export function rehypeFootnoteLabel(options: { prefix: string }) {
  return (tree: Root) => walk(tree, options.prefix);
}
