import { memo } from "react";
import { linePieces } from "./highlight";

/** The prompt as a read-only, focusable region with its headings, samples and labels marked. */
export const PromptPreview = memo(function PromptPreview({ text }: { text: string }) {
  return (
    <pre className="mono xa-preview" role="region" aria-label="Agent 提示词" tabIndex={0}>
      {text.split("\n").map((line, i) => (
        <span key={i} className="xa-line">
          {linePieces(line).map((piece, j) =>
            piece.kind === "plain" ? (
              piece.text
            ) : (
              <span key={j} className={"xa-" + piece.kind}>
                {piece.text}
              </span>
            ),
          )}
          {"\n"}
        </span>
      ))}
    </pre>
  );
});
