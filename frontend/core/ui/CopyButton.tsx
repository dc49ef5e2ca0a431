import { Copy } from "lucide-react";
import { copyText } from "./copy-text";

export interface CopyButtonProps {
  text: string;
  /** Tooltip and accessible name. */
  label?: string;
  className?: string;
}

/** A small icon button that copies `text`. */
export function CopyButton({ text, label = "复制", className = "icon-button small" }: CopyButtonProps) {
  return (
    <button type="button" className={className} aria-label={label} title={label} onClick={() => void copyText(text)}>
      <Copy size={13} aria-hidden />
    </button>
  );
}
