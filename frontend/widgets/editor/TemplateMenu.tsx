import { ChevronDown } from "lucide-react";
import { MenuButton } from "../../core/ui";
import { CODE_TEMPLATES, type CodeTemplate } from "./templates";

/** "载入模板": a menu of the code templates; choosing one hands it on. */
export function TemplateMenu({ onChoose }: { onChoose: (template: CodeTemplate) => void }) {
  return (
    <MenuButton
      className="editor-template-menu"
      buttonClassName="button small"
      menuLabel="载入模板"
      items={CODE_TEMPLATES.map((t) => ({ label: t.label, onChoose: () => onChoose(t) }))}
    >
      载入模板
      <ChevronDown size={14} aria-hidden />
    </MenuButton>
  );
}
