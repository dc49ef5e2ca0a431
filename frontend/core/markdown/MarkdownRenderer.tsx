import { ImageIcon } from "lucide-react";
import { memo, useId, useMemo, type ComponentPropsWithoutRef, type MouseEvent } from "react";
import Markdown, { type Components, type Options } from "react-markdown";
import remarkCjkFriendly from "remark-cjk-friendly/parseOnly";
import remarkCjkFriendlyStrikethrough from "remark-cjk-friendly-gfm-strikethrough/parseOnly";
import remarkGfm from "remark-gfm";
import { skipBareLinkScan } from "./autolink-scan";
import { remarkBareLinkEnd } from "./bare-link-end";
import { rehypeFootnoteLabel } from "./footnote-label";
import "./markdown.css";
import { safeUrl } from "./safe-url";

// The Markdown renderer, loaded as its own chunk on first use (see MarkdownBody).

type Props<T extends keyof JSX.IntrinsicElements> = ComponentPropsWithoutRef<T> & { node?: unknown };

/** A footnote or its back link: scroll to the target inside the page, leave the address alone. */
function jumpInPage(e: MouseEvent<HTMLAnchorElement>) {
  const id = decodeURIComponent(e.currentTarget.hash.slice(1));
  const target = id ? document.getElementById(id) : null;
  e.preventDefault();
  target?.scrollIntoView({ block: "nearest" });
}

function Link({ node: _node, href, children, ...rest }: Props<"a">) {
  // An emptied address leaves the text, not a link that reloads the page.
  if (!href) return <span className="md-no-link">{children}</span>;
  if (href.startsWith("#")) {
    return (
      <a {...rest} href={href} onClick={jumpInPage}>
        {children}
      </a>
    );
  }
  return (
    <a {...rest} href={href} target="_blank" rel="noopener noreferrer">
      {children}
    </a>
  );
}

/** Images are not fetched: an address could carry data off the page. They show as their link. */
function Image({ src, alt }: Props<"img">) {
  const label = alt || src || "图片";
  if (!src) return <span className="md-image">{label}</span>;
  return (
    <a className="md-image" href={src} target="_blank" rel="noopener noreferrer" title={src}>
      <ImageIcon size={14} aria-hidden="true" />
      {label}
    </a>
  );
}

function Table({ node: _node, ...rest }: Props<"table">) {
  return (
    <div className="md-table" tabIndex={0} role="region" aria-label="表格">
      <table {...rest} />
    </div>
  );
}

/** A task list's box: read-only, named by its state for screen readers. */
function Checkbox({ node: _node, ...rest }: Props<"input">) {
  if (rest.type !== "checkbox") return <input {...rest} />;
  return <input {...rest} aria-label={rest.checked ? "已完成" : "未完成"} />;
}

const components: Components = { a: Link, img: Image, table: Table, input: Checkbox };
const urlTransform = (url: string) => safeUrl(url);
const backLabel = (reference: number, rereference: number) => `返回引用 ${reference + 1}${rereference > 1 ? "-" + rereference : ""}`;

function MarkdownRenderer({ text }: { text: string }) {
  // Footnote ids are unique per rendered block, so two replies' footnotes never cross.
  const prefix = "md" + useId().replace(/[^a-zA-Z0-9]/g, "") + "-";
  const rehype = useMemo<Pick<Options, "rehypePlugins" | "remarkRehypeOptions">>(
    () => ({
      rehypePlugins: [[rehypeFootnoteLabel, { prefix }]],
      remarkRehypeOptions: { clobberPrefix: prefix, footnoteLabel: "脚注", footnoteBackLabel: backLabel },
    }),
    [prefix],
  );
  // Emphasis and strike-through next to CJK punctuation ("**注意：**磁盘已满") follow the CJK
  // rules, and bare links end where the Chinese text begins.
  const remarkPlugins: Options["remarkPlugins"] = [
    remarkGfm,
    remarkCjkFriendly,
    remarkCjkFriendlyStrikethrough,
    [skipBareLinkScan, { text }],
    remarkBareLinkEnd,
  ];
  return (
    <div className="md-body">
      <Markdown remarkPlugins={remarkPlugins} components={components} urlTransform={urlTransform} {...rehype}>
        {text}
      </Markdown>
    </div>
  );
}

export default memo(MarkdownRenderer);
