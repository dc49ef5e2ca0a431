// Besides its syntax, the GFM extension links bare addresses in a pass over every text node of
// the finished tree (a regular-expression search through the whole tree), which costs about as
// much as parsing a table does. That pass can only find something where a text holds "@", "www"
// or "http" (in any case). Text nodes hold the source's own characters, apart from character
// references, which begin with "&": a source without any of these can gain no link from the
// pass, and this plugin, placed after the GFM one, leaves the pass out for it. The pass is known
// by the token types its extension reads ("literalAutolink"); should that shape change, nothing
// is left out.

const CANDIDATE = /[@&]|www|http/i;

/** Whether the literal-autolink pass could change the tree of `text`. */
const mayHoldBareLink = (text: string) => CANDIDATE.test(text);

interface FromMarkdownExtension {
  enter?: Record<string, unknown>;
  transforms?: unknown[];
}

type Extensions = (FromMarkdownExtension | Extensions)[];

function withoutScan(extension: FromMarkdownExtension | Extensions): FromMarkdownExtension | Extensions {
  if (Array.isArray(extension)) return extension.map(withoutScan);
  if (extension.enter && "literalAutolink" in extension.enter && extension.transforms) return { ...extension, transforms: [] };
  return extension;
}

/** Leaves out the literal-autolink pass when `text` cannot hold what it looks for. */
export function skipBareLinkScan(this: { data(): unknown }, options: { text: string }): undefined {
  if (mayHoldBareLink(options.text)) return;
  const data = this.data() as { fromMarkdownExtensions?: Extensions };
  if (data.fromMarkdownExtensions) data.fromMarkdownExtensions = data.fromMarkdownExtensions.map(withoutScan) as Extensions;
}
