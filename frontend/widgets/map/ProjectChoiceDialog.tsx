import { Link } from "react-router-dom";
import type { Resource } from "../../core/types/resource";
import { Modal } from "../../core/ui";

export interface ProjectChoiceDialogProps {
  resource: Resource;
  projectNames: Readonly<Record<string, string>>;
  onClose: () => void;
}

/** A wall card shared by several projects: which project's page to open. */
export function ProjectChoiceDialog({ resource, projectNames, onClose }: ProjectChoiceDialogProps) {
  return (
    <Modal title={`选择所属项目 · ${resource.name}`} onClose={onClose}>
      <ul className="wall-choices">
        {resource.projectIds.map((id) => (
          <li key={id}>
            <Link className="button wall-choice" to={"/projects/" + encodeURIComponent(id)}>
              {(projectNames[id] || id) + " ↗"}
            </Link>
          </li>
        ))}
      </ul>
    </Modal>
  );
}
