import { useState } from "react";
import { rankingView } from "./ranking";

/** The body of a ranking widget; `compact` shows three rows and no unfold button. */
export function RankingList({ config, data, title, compact = false }: { config: unknown; data: unknown; title: string; compact?: boolean }) {
  const view = rankingView(config, data, compact);
  const [unfolded, setUnfolded] = useState(false);
  if (view.rows.length === 0) return <p className="card-empty muted">{view.emptyText}</p>;
  const shown = unfolded && !compact ? view.rows : view.rows.slice(0, view.limit);
  return (
    <div className="ranking">
      <div className="ranking-summary">
        <span className="muted">{view.summary}</span>
        <span>
          合计 {view.total}
          {view.unit ? " " + view.unit : ""}
        </span>
      </div>
      <table className="ranking-table" aria-label={title || undefined}>
        <thead>
          <tr>
            <th scope="col">
              <span className="card-sr-only">排名</span>
            </th>
            <th scope="col">{view.labelTitle}</th>
            <th scope="col">{view.valueTitle}</th>
            <th scope="col">占比</th>
          </tr>
        </thead>
        <tbody>
          {shown.map((row) => (
            <tr key={row.key}>
              <td className="ranking-pos">{row.position}</td>
              <td>
                <b>{row.label}</b>
                {row.detail ? <small className="muted">{row.detail}</small> : null}
              </td>
              <td className="num">
                {row.value}
                {view.unit ? <small className="muted"> {view.unit}</small> : null}
              </td>
              <td className="ranking-share">
                <span className="ranking-bar" aria-hidden="true">
                  <i style={{ width: `${row.bar}%` }} />
                </span>
                {row.share}
              </td>
            </tr>
          ))}
        </tbody>
      </table>
      {view.missingNote ? <p className="muted ranking-note">{view.missingNote}</p> : null}
      {view.countNote ? <p className="muted ranking-note">{view.countNote}</p> : null}
      {view.rows.length > view.limit && !compact ? (
        <button type="button" className="button ghost small ranking-more" onClick={() => setUnfolded((u) => !u)} aria-expanded={unfolded}>
          {unfolded ? "收起" : `查看全部 ${view.rows.length} 项`}
        </button>
      ) : null}
    </div>
  );
}
