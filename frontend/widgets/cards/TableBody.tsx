import { tableView } from "./table";

export function TableBody({ config, data, title }: { config: unknown; data: unknown; title: string }) {
  const view = tableView(config, data);
  if (view.rows.length === 0) return <p className="card-empty muted">暂无数据</p>;
  return (
    <div className="card-table" tabIndex={0} role="region" aria-label={title || "表格"}>
      <table>
        <thead>
          <tr>
            {view.columns.map((c) => (
              <th key={c.key} scope="col">
                {c.label}
              </th>
            ))}
          </tr>
        </thead>
        <tbody>
          {view.rows.map((cells, r) => (
            <tr key={r}>
              {cells.map((cell, i) => (
                <td key={view.columns[i].key} className={cell.numeric ? "num" : undefined}>
                  {cell.text}
                </td>
              ))}
            </tr>
          ))}
        </tbody>
      </table>
    </div>
  );
}
