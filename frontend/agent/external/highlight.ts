export type PieceKind = "plain" | "section" | "label" | "sample";

export interface Piece {
  kind: PieceKind;
  text: string;
}

const TOOL_CALL = /^tv_[a-z_]+ \{/;
const LABEL = /^[^：\n]{2,8}：/;

/** How a prompt line is marked in the preview: headings, tool and JSON samples, and a leading label. */
export function linePieces(line: string): Piece[] {
  if (line.startsWith("### ")) return [{ kind: "section", text: line }];
  if (TOOL_CALL.test(line) || line.startsWith("{")) return [{ kind: "sample", text: line }];
  const label = LABEL.exec(line);
  if (label) {
    const rest = line.slice(label[0].length);
    return rest === ""
      ? [{ kind: "label", text: label[0] }]
      : [
          { kind: "label", text: label[0] },
          { kind: "plain", text: rest },
        ];
  }
  return [{ kind: "plain", text: line }];
}
