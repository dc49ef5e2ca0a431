import { useState } from "react";
import { isRecord } from "../../core/types/loose";
import type { Resource } from "../../core/types/resource";
import { ChartSkeleton, UsageSkeleton } from "../../core/ui";
import { PanelBoundary } from "./PanelBoundary";
import { RangeSwitch } from "./RangeSwitch";
import { ResourceDetailEditor } from "./ResourceDetailEditor";
import { useResourceUsage } from "./resource-usage-query";
import { UsageView } from "./UsageView";
import { periodLabel } from "./usage-text";

export interface ResourceUsagePanelProps {
  projectId: string;
  /** The resource record; its `id`, `detail` and `projectIds` are read. */
  resource: Pick<Resource, "id"> & Partial<Pick<Resource, "detail" | "projectIds">>;
  /** The vendor's label (`vendorLabel(resource.provider)`), shown in the small line under the title. */
  vendor: string;
  /** A smaller loading skeleton, for dialogs. */
  compact?: boolean;
}

const texts = (v: unknown) => (Array.isArray(v) ? v.filter((s): s is string => typeof s === "string" && s !== "") : []);

/** A resource's vendor-side usage curves with a period switch, and the editor of which metrics show. */
export function ResourceUsagePanel(props: ResourceUsagePanelProps) {
  return (
    <PanelBoundary>
      <UsagePanel {...props} />
    </PanelBoundary>
  );
}

function UsagePanel({ projectId, resource, vendor, compact = false }: ResourceUsagePanelProps) {
  const [metric, setMetric] = useState<string | null>(null);
  const [period, setPeriod] = useState("");
  const [offered, setOffered] = useState<string[]>([]);
  const [editing, setEditing] = useState(false);
  const query = useResourceUsage(projectId, resource.id, period, resource.detail);
  const data = query.data;
  const answer = isRecord(data) ? data : undefined;
  const ranges = answer ? texts(answer.ranges) : offered;
  const current = (answer && typeof answer.range === "string" && answer.range) || period;
  const periodSwitch =
    ranges.length > 1 ? (
      <RangeSwitch
        className="period"
        label="用量时间范围"
        ranges={ranges}
        value={current}
        text={periodLabel}
        onChange={(r) => {
          setOffered(ranges);
          setPeriod(r);
        }}
      />
    ) : null;

  let body;
  if (answer) {
    body = (
      <UsageView
        answer={answer}
        requested={period}
        vendor={vendor}
        metric={metric}
        onMetric={setMetric}
        periodSwitch={periodSwitch}
        fetching={query.isFetching}
        onRefresh={() => void query.refetch()}
      />
    );
  } else {
    body = (
      <>
        {periodSwitch && <div className="resource-usage-head">{periodSwitch}</div>}
        {query.isError ? (
          <div className="notice error usage-error">
            <span>{query.error.message}</span>
            <button type="button" className="button" onClick={() => void query.refetch()}>
              重试
            </button>
          </div>
        ) : query.isPending || query.isFetching ? (
          compact ? (
            <ChartSkeleton height={120} />
          ) : (
            <UsageSkeleton />
          )
        ) : null}
      </>
    );
  }

  return (
    <div className="resource-usage">
      {body}
      <button type="button" className="button ghost usage-edit-toggle" aria-expanded={editing} onClick={() => setEditing(!editing)}>
        {editing ? "取消配置" : "配置详情"}
      </button>
      {editing && (
        <ResourceDetailEditor
          resource={resource}
          projectId={projectId}
          onDone={() => {
            setPeriod("");
            setOffered([]);
            setMetric(null);
            setEditing(false);
          }}
        />
      )}
    </div>
  );
}
