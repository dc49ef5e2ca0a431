// Cutting texts for the scripted Agent by user-perceived characters, so neither a session title
// nor a streamed piece ever ends inside an emoji (a surrogate pair or a joined sequence).

const graphemes = new Intl.Segmenter(undefined, { granularity: "grapheme" });

export function characters(text: string): string[] {
  return Array.from(graphemes.segment(text), (s) => s.segment);
}

/** The title a session takes from its first prompt: its first 40 characters. */
export function titleFrom(text: string): string {
  return characters(text.trim()).slice(0, 40).join("");
}

/** A delta piece and where it starts in the whole text, in UTF-16 units as the page counts. */
export interface Piece {
  text: string;
  offset: number;
}

/** The text in pieces of up to `size` characters. */
export function pieces(text: string, size = 6): Piece[] {
  const chars = characters(text);
  const out: Piece[] = [];
  let offset = 0;
  for (let i = 0; i < chars.length; i += size) {
    const piece = chars.slice(i, i + size).join("");
    out.push({ text: piece, offset });
    offset += piece.length;
  }
  return out;
}
