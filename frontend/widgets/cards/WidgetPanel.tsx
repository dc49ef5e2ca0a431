import { Pin } from "lucide-react";
import { memo, useState, type ReactNode } from "react";
import { CardBody, type CardWidget } from "./CardBody";
import { CardBoundary } from "./CardBoundary";
import { menuItems, panelLayout, viewSettings, type MenuKey } from "./panel-layout";
import { text } from "./read";
import { WidgetMenu } from "./WidgetMenu";

export interface WidgetEditorSlot {
  widget: CardWidget;
  projectId: string;
  onClose: () => void;
}

export interface WidgetPanelProps {
  widget: CardWidget;
  /** Each menu item shows only when its callback is given; the page decides which. */
  onPin?: (widget: CardWidget) => void;
  onDelete?: (widget: CardWidget) => void;
  onResize?: (widget: CardWidget) => void;
  /** Opens the ranking editor ("编辑排行列表"). */
  onEdit?: (widget: CardWidget) => void;
  /** The widget editor that "自定义组件" opens under the body (it lives with the editor's feature). */
  renderEditor?: (slot: WidgetEditorSlot) => ReactNode;
}

function Panel({ widget, onPin, onDelete, onResize, onEdit, renderEditor }: WidgetPanelProps) {
  const [menuOpen, setMenuOpen] = useState(false);
  const [editing, setEditing] = useState(false);
  const view = viewSettings(widget.config);
  const pinned = widget.pinned === true;
  const layout = panelLayout(widget.size, view, menuOpen);
  const title = text(widget.title) ?? "";
  const items = menuItems(widget.id, pinned, view, {
    customise: renderEditor !== undefined,
    edit: onEdit !== undefined,
    pin: onPin !== undefined,
    resize: onResize !== undefined,
    remove: onDelete !== undefined,
  });
  const actions: Record<MenuKey, () => void> = {
    customise: () => setEditing(true),
    ranking: () => onEdit?.(widget),
    pin: () => onPin?.(widget),
    resize: () => onResize?.(widget),
    delete: () => onDelete?.(widget),
  };

  return (
    <section className={layout.className} style={layout.style} data-kind={String(widget.type ?? "")} aria-label={title || undefined}>
      <header className="widget-head">
        {pinned ? <Pin size={14} className="widget-pin" role="img" aria-label="已置顶到首页" /> : null}
        <h3 className="widget-title">{title}</h3>
        {items.length > 0 ? <WidgetMenu items={items} open={menuOpen} onOpenChange={setMenuOpen} onChoose={(key) => actions[key]()} /> : null}
      </header>
      <div className="widget-content">
        <CardBoundary resetKey={widget.data}>
          <CardBody widget={widget} />
        </CardBoundary>
      </div>
      {editing && renderEditor ? renderEditor({ widget, projectId: text(widget.projectId) ?? "", onClose: () => setEditing(false) }) : null}
    </section>
  );
}

/**
 * A metric card on a board: head with title and menu, the body drawn by the widget's type. It
 * re-renders only when its widget object or a callback changes, so a refresh whose answer is
 * unchanged (the query cache keeps the same objects) redraws no card: pass stable callbacks.
 */
export const WidgetPanel = memo(Panel);
