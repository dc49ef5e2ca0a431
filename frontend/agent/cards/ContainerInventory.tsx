import { ChevronDown, Container as ContainerIcon, Search } from "lucide-react";
import { useState } from "react";
import { FILTERS, filterCounts, FOLDED_ROWS, isAbnormal, SEARCH_FROM, stateWord, visibleContainers, type Container, type ContainerFilter } from "./containers";

function ContainerRow({ container }: { container: Container }) {
  const [open, setOpen] = useState(false);
  const abnormal = isAbnormal(container);
  const { word, tone } = stateWord(container);
  const dot = abnormal ? "down" : container.state === "running" ? "ok" : "idle";
  return (
    <li className="container-row">
      <button type="button" className="container-row-head" aria-expanded={open} onClick={() => setOpen(!open)}>
        <span className={`container-dot ${dot}`} aria-hidden />
        <span className="container-name">{container.name}</span>
        <span className={`container-state ${tone}`}>{word}</span>
        <ChevronDown size={13} className="tool-chevron" aria-hidden />
      </button>
      {open && (
        <div className="container-facts">
          <div>{"状态\u3000" + container.status}</div>
          <div>{"镜像\u3000" + container.image}</div>
          <div>{"端口\u3000" + (container.ports || "未映射")}</div>
        </div>
      )}
    </li>
  );
}

/** The containers of a scan: filters with counts, a search for long lists, abnormal ones first. */
export function ContainerInventory({ containers }: { containers: Container[] }) {
  const [filter, setFilter] = useState<ContainerFilter>("all");
  const [query, setQuery] = useState("");
  const [unfolded, setUnfolded] = useState(false);
  const counts = filterCounts(containers);
  const rows = visibleContainers(containers, filter, query);
  const shown = unfolded ? rows : rows.slice(0, FOLDED_ROWS);

  return (
    <div className="container-inventory">
      <div className="container-head">
        <ContainerIcon size={15} aria-hidden />
        <span className="container-title">Docker 容器</span>
        <span className="container-total">共 {containers.length} 个</span>
      </div>
      <div className="container-filters">
        {FILTERS.map(({ key, label }) => (
          <button
            key={key}
            type="button"
            className="container-filter"
            aria-pressed={filter === key}
            onClick={() => {
              setFilter(key);
              setUnfolded(false);
            }}
          >
            {label} <b>{counts[key]}</b>
          </button>
        ))}
      </div>
      {containers.length >= SEARCH_FROM && (
        <label className="container-search">
          <Search size={13} aria-hidden />
          <input className="input" aria-label="搜索容器" placeholder="搜索容器名" value={query} onChange={(e) => setQuery(e.target.value)} />
        </label>
      )}
      {rows.length === 0 ? (
        <p className="container-none">没有匹配的容器</p>
      ) : (
        <ul className="container-rows">
          {shown.map((container, i) => (
            <ContainerRow key={container.name + "\u0000" + i} container={container} />
          ))}
        </ul>
      )}
      {rows.length > FOLDED_ROWS && (
        <button type="button" className="button ghost small container-more" onClick={() => setUnfolded(!unfolded)}>
          {unfolded ? "收起" : `再看 ${rows.length - FOLDED_ROWS} 个容器`}
        </button>
      )}
    </div>
  );
}
