import { Modal } from "../../core/ui";
import { MonitorDetail } from "./MonitorDetail";

export interface MonitorDetailDialogProps {
  /** Health collector id. */
  id: string;
  /** Dialog title, such as the collector's or the container's name. */
  name: string;
  onClose: () => void;
}

/** The monitor detail of one collector in a wide dialog. */
export function MonitorDetailDialog({ id, name, onClose }: MonitorDetailDialogProps) {
  return (
    <Modal title={name} onClose={onClose} wide>
      <MonitorDetail id={id} />
    </Modal>
  );
}
