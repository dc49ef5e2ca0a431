import { RefreshCw } from "lucide-react";
import { Link } from "react-router-dom";
import { Logo, ThemeToggle } from "../../core/ui";
import { sectionTitle, type SectionKey } from "./sections";
import type { BoardDesign } from "./design";

export interface StatusTopBarProps {
  sections: readonly SectionKey[];
  design: BoardDesign | null;
  busy: boolean;
  onRefresh: () => void;
}

function scrollTo(key: SectionKey) {
  const target = document.getElementById(`board-${key}`);
  const reduce = window.matchMedia?.("(prefers-reduced-motion: reduce)").matches;
  target?.scrollIntoView({ behavior: reduce ? "auto" : "smooth", block: "start" });
}

/** The sticky bar: the product, the board's sections, refresh and the theme. */
export function StatusTopBar({ sections, design, busy, onRefresh }: StatusTopBarProps) {
  return (
    <header className="sb-top">
      <Link to="/" className="sb-brand">
        <Logo size={28} />
        <strong>Tervala</strong>
      </Link>
      <span className="sb-crumb muted">项目看板</span>
      <nav className="sb-nav" aria-label="看板区块">
        {design &&
          sections.map((key) => (
            <button key={key} type="button" className="button ghost small" onClick={() => scrollTo(key)}>
              {sectionTitle(design, key)}
            </button>
          ))}
      </nav>
      <div className="sb-tools">
        <button type="button" className="icon-button" aria-label="刷新看板" title="刷新看板" disabled={busy} onClick={onRefresh}>
          <RefreshCw size={17} className={busy ? "spin" : undefined} aria-hidden />
        </button>
        <ThemeToggle />
      </div>
    </header>
  );
}
