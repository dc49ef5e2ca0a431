import { ChevronDown, ChevronRight, ExternalLink } from "lucide-react";
import { memo, useState } from "react";
import { Link } from "react-router-dom";
import type { UsageGroup } from "./groups";
import { visibleRanking } from "./tooltip-rows";
import { shareText, sumValues, usageValueText } from "./usage-text";

export interface UsageRankingProps {
  /** Already in ranking order. */
  groups: UsageGroup[];
  selected: number | null;
  unit?: string;
  /** The total the shares are taken against. */
  total: number | null;
  highlight?: string;
  /** In the project usage view: rows focus their project and preview it on hover. */
  onFocusProject?: (id: string) => void;
  onPreview?: (id: string | undefined) => void;
  focused?: string;
}

const projectPath = (id: string) => "/projects/" + encodeURIComponent(id);

function Ranking({ groups, selected, unit, total, highlight, onFocusProject, onPreview, focused }: UsageRankingProps) {
  const [all, setAll] = useState(false);
  const [open, setOpen] = useState<ReadonlySet<string>>(new Set());
  const valueOf = (values: readonly (number | null)[]) => (selected !== null ? (values[selected] ?? null) : sumValues(values));
  const rows = visibleRanking(groups, all, highlight);
  const toggle = (id: string) =>
    setOpen((prev) => {
      const next = new Set(prev);
      if (!next.delete(id)) next.add(id);
      return next;
    });

  return (
    <div className="usage-ranking">
      <ul>
        {rows.map((g) => {
          const value = selected !== null ? (g.values[selected] ?? null) : g.total;
          const faded = highlight !== undefined && highlight !== g.id;
          const facts = (
            <>
              <span className="dot" style={{ background: g.color }} aria-hidden />
              <span className="name">{g.name}</span>
              <span className="value mono">{usageValueText(value, unit)}</span>
              <span className="share mono">{shareText(value, total)}</span>
            </>
          );
          const expanded = open.has(g.id);
          return (
            <li
              key={g.id}
              className={faded ? "faded" : undefined}
              onPointerEnter={onPreview ? () => onPreview(g.id) : undefined}
              onPointerLeave={onPreview ? () => onPreview(undefined) : undefined}
            >
              <div className="usage-rank-row">
                {onFocusProject ? (
                  <button
                    type="button"
                    className="usage-rank-main"
                    aria-pressed={focused === g.id}
                    onClick={() => onFocusProject(g.id)}
                    onFocus={() => onPreview?.(g.id)}
                    onBlur={() => onPreview?.(undefined)}
                  >
                    {facts}
                  </button>
                ) : (
                  <div className="usage-rank-main">{facts}</div>
                )}
                {g.sources.length > 1 ? (
                  <button type="button" className="icon-button" aria-expanded={expanded} aria-label={`${g.name} 来源明细`} onClick={() => toggle(g.id)}>
                    {expanded ? <ChevronDown size={15} /> : <ChevronRight size={15} />}
                  </button>
                ) : (
                  <Link className="icon-button" to={projectPath(g.id)} aria-label={`打开 ${g.name}`}>
                    <ExternalLink size={14} />
                  </Link>
                )}
              </div>
              {expanded ? (
                <ul className="usage-sources">
                  {g.sources.map((s, i) => {
                    const v = valueOf(s.values);
                    return (
                      <li key={s.metric + i}>
                        <Link to={projectPath(g.id)}>
                          <span className="name">{s.label || s.metric}</span>
                          <span className="value mono">{usageValueText(v, unit)}</span>
                          <span className="share mono">{shareText(v, total)}</span>
                        </Link>
                      </li>
                    );
                  })}
                </ul>
              ) : null}
            </li>
          );
        })}
      </ul>
      {groups.length > 3 ? (
        <button type="button" className="button ghost usage-more" onClick={() => setAll((a) => !a)}>
          {all ? "收起" : `查看全部 ${groups.length} 个项目`}
        </button>
      ) : null}
    </div>
  );
}

export const UsageRanking = memo(Ranking);
