// GFM's bare links ("www." and "http(s)://" written without brackets) run to the next space.
// Chinese text has no spaces: "访问 https://example.com/status，然后重启" would link the whole
// rest of the sentence. A bare link here ends before the first CJK character or full-width
// punctuation mark, and what follows is text again. Links written as "[text](url)" or "<url>"
// are the writer's own choice and stay as written.

interface Node {
  type: string;
  value?: string;
  url?: string;
  children?: Node[];
  position?: { start: { offset?: number } };
}

// CJK symbols and punctuation (「」。、), kana, CJK ideographs and their extensions, Hangul,
// full-width forms (，（）：！？), and the curly quotes, ellipsis and dash that Chinese writes.
const STOP = /[\u2014\u2018\u2019\u201c\u201d\u2026\u3000-\u30ff\u3400-\u4dbf\u4e00-\u9fff\uac00-\ud7af\uf900-\ufaff\ufe30-\ufe4f\uff00-\uffef]/;
// The trailing marks GFM itself never ends a bare link with.
const TRAILING = /[?!.,:*_~]+$/;
const NEXT_LINK = /https?:\/\/|www\./i;

/** Where a bare link's text must end: before the first stop character, less trailing marks; null when it needs no cut. */
export function bareLinkEnd(text: string): number | null {
  const stop = STOP.exec(text);
  if (!stop) return null;
  return stop.index - (TRAILING.exec(text.slice(0, stop.index))?.[0].length ?? 0);
}

function isBareLink(node: Node, source: string): boolean {
  if (node.type !== "link" || node.children?.length !== 1 || node.children[0].type !== "text") return false;
  const start = node.position?.start.offset;
  if (start === undefined) return false;
  // An explicit link starts with "[" and an autolink with "<"; a bare link starts with its own text.
  return source[start] !== "[" && source[start] !== "<";
}

/** The link for `text` if it still holds an address, and the text after it, cut again where another bare link starts. */
function split(text: string, prefix: string): Node[] {
  const end = bareLinkEnd(text);
  if (end === null) return [{ type: "link", url: prefix + text, children: [{ type: "text", value: text }] }];
  const out: Node[] = [];
  const address = text.slice(0, end);
  // "www." or "http://" alone is no address.
  if (/^(https?:\/\/|www\.)./i.test(address)) out.push({ type: "link", url: prefix + address, children: [{ type: "text", value: address }] });
  else if (address) out.push({ type: "text", value: address });
  let rest = text.slice(end);
  const next = NEXT_LINK.exec(rest);
  if (next && next.index > 0 && STOP.test(rest[next.index - 1])) {
    out.push({ type: "text", value: rest.slice(0, next.index) });
    rest = rest.slice(next.index);
    out.push(...split(rest, /^www\./i.test(rest) ? "http://" : ""));
  } else if (rest) {
    out.push({ type: "text", value: rest });
  }
  return out;
}

function visit(parent: Node, source: string) {
  const children = parent.children;
  if (!children) return;
  for (let i = 0; i < children.length; i++) {
    const node = children[i];
    if (isBareLink(node, source)) {
      const text = node.children![0].value ?? "";
      if (bareLinkEnd(text) === null) continue;
      const prefix = node.url?.startsWith("http://") && /^www\./i.test(text) ? "http://" : "";
      const parts = split(text, prefix);
      children.splice(i, 1, ...parts);
      i += parts.length - 1;
    } else {
      visit(node, source);
    }
  }
}

/** The remark plugin: placed after the GFM one, it cuts bare links at CJK text. */
export function remarkBareLinkEnd() {
  return (tree: Node, file: { value: unknown }) => {
    const source = String(file.value ?? "");
    if (STOP.test(source)) visit(tree, source);
  };
}
