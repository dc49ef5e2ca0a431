import { Server as ServerIcon } from "lucide-react";
import { Modal } from "../../core/ui";
import type { Collector, HealthCollector } from "../../core/types/collector";
import type { Resource } from "../../core/types/resource";
import type { Server } from "../../core/types/server";

// The host monitoring views that the map shows: container readings on cards, host info in server
// frames, the monitor detail (and its dialog) and the resource usage panel in the detail dialog.
// They belong to the host monitoring feature; until it is in place these slots keep their places
// (a frame still names its server, the dialogs open) and render no readings or charts.

export function ContainerReadings(_props: { values: Record<string, number> | undefined }) {
  return null;
}

export function HostInfo({ server }: { server: Pick<Server, "name" | "host"> | undefined; collector: Collector | HealthCollector | undefined }) {
  const name = server?.name || server?.host || "服务器";
  return (
    <div className="host-info" title={name}>
      <ServerIcon size={14} aria-hidden /> <span>{name}</span>
    </div>
  );
}

export function MonitorDetail({ id }: { id: string }) {
  return <div className="host-charts-slot" data-slot="monitor-detail" data-collector={id} />;
}

export function MonitorDetailDialog({ id, name, onClose }: { id: string; name: string; onClose: () => void }) {
  return (
    <Modal title={name} onClose={onClose} wide>
      <MonitorDetail id={id} />
    </Modal>
  );
}

export function ResourceUsagePanel({ projectId, resource }: { projectId: string; resource: Resource; vendor: string; compact: boolean }) {
  return <div className="host-charts-slot" data-slot="resource-usage" data-project={projectId} data-resource={resource.id} />;
}
