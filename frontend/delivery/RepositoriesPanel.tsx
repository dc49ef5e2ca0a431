import { FileCode, GitBranch, Pencil, Plus } from "lucide-react";
import { fullDateTime, repositoryAddress } from "../core/format";
import { uniqueKeys } from "../core/ui";
import type { Desk, DeskRepo } from "./desk";
import type { Named } from "./inputs";
import { branchLine, latestSuccess, releaseLabel } from "./labels";

export interface RepositoriesPanelProps {
  desk: Desk;
  resources: readonly Named[];
  /** Opens the bind dialog: for a new link without an id. */
  onBind: (id?: string) => void;
}

function RepositoryRow({ repo, desk, resources, onBind }: { repo: DeskRepo } & RepositoriesPanelProps) {
  const resource = repo.resourceId ? resources.find((r) => r.id === repo.resourceId) : undefined;
  const release = latestSuccess(desk.releases, repo.id);
  const { web: page, text } = repositoryAddress(repo.url);
  const address = text || repo.directory;
  return (
    <li className="delivery-repo">
      <div className="delivery-repo-head">
        <strong className="delivery-repo-name">{repo.name || repo.id}</strong>
        {resource && <span className="delivery-small muted">{resource.name}</span>}
        <button type="button" className="icon-button small" aria-label={"编辑 " + (repo.name || repo.id)} title="编辑" onClick={() => onBind(repo.id)}>
          <Pencil size={14} aria-hidden />
        </button>
      </div>
      {address && <p className="delivery-address mono muted">{address}</p>}
      <p className="delivery-branch">
        <span className="delivery-branch-name">
          <GitBranch size={13} aria-hidden />
          <span className="mono">{branchLine(repo)}</span>
        </span>
        {release && (
          <span className="delivery-release" title={release.at === null ? undefined : fullDateTime(release.at / 1000)}>
            最近确认上线 {releaseLabel(release)}
          </span>
        )}
      </p>
      {repo.error && <p className="delivery-error">{repo.error}</p>}
      {page && (
        <a className="delivery-source" href={page} target="_blank" rel="noopener noreferrer">
          <FileCode size={13} aria-hidden />
          查看源码 ↗
        </a>
      )}
    </li>
  );
}

/** "关联仓库": each linked repository with its checkout, its last confirmed release and its source page. */
export function RepositoriesPanel(props: RepositoriesPanelProps) {
  const { desk, onBind } = props;
  const keys = uniqueKeys(desk.repos.map((r) => r.id));
  return (
    <section className="panel delivery-panel" aria-labelledby="delivery-repos-title">
      <header className="panel-head">
        <h2 className="panel-title" id="delivery-repos-title">
          <GitBranch size={16} aria-hidden />
          关联仓库
        </h2>
        <button type="button" className="button small" onClick={() => onBind()}>
          <Plus size={14} aria-hidden />
          关联仓库
        </button>
      </header>
      {desk.repos.length === 0 ? (
        <p className="delivery-empty muted">分别关联前端、后端或其他服务。配置服务器上的 Git 目录后，Agent 可在排障时只读分析提交和源码差异。</p>
      ) : (
        <ul className="delivery-list">
          {desk.repos.map((repo, i) => (
            <RepositoryRow key={keys[i]} repo={repo} {...props} />
          ))}
        </ul>
      )}
    </section>
  );
}
