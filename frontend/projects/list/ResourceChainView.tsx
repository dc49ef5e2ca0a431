import { Fragment, memo } from "react";
import type { CollectorStatus } from "../../core/format";
import type { Resource } from "../../core/types/resource";
import { StatusLamp } from "../../core/ui";
import { KindIcon } from "../../widgets/map";
import { resourceChain } from "./chain";

export interface ResourceChainViewProps {
  resources: readonly Resource[];
  collectors: readonly CollectorStatus[];
  /** Default 5. */
  max?: number;
}

/** The lane's resource chain: lamps (or kind icons) and vendor labels joined by arrows, then "+N". */
export const ResourceChainView = memo(function ResourceChainView({ resources, collectors, max = 5 }: ResourceChainViewProps) {
  if (resources.length === 0) return <div className="chain chain-empty">未关联资源</div>;
  const { nodes, more } = resourceChain(resources, collectors, max);
  return (
    <div className="chain">
      {nodes.map((node, i) => (
        <Fragment key={node.id}>
          {i > 0 && (
            <span className="chain-arrow" aria-hidden>
              →
            </span>
          )}
          <span className="chain-node" title={node.title}>
            {node.status ? <StatusLamp status={node.status} /> : <KindIcon kind={node.kind} size={13} />}
            <span className="chain-label">{node.label}</span>
          </span>
        </Fragment>
      ))}
      {more > 0 && <span className="chain-more">+{more}</span>}
    </div>
  );
});
