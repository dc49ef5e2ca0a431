import { Ellipsis } from "lucide-react";
import { MenuButton, type MenuItem } from "../../core/ui";

export type ProjectMenuItem = MenuItem;

/** "更多": the project operations; the list closes when the pointer leaves it, on Escape and on a choice. */
export function ProjectMenu({ items }: { items: ProjectMenuItem[] }) {
  return (
    <MenuButton className="project-menu" listClassName="project-menu-list" menuLabel="项目操作" items={items}>
      <Ellipsis size={16} aria-hidden />
      更多
    </MenuButton>
  );
}
