import { useId } from "react";
import { allChosen } from "./board-edit";

export interface ChoiceItem {
  id: string;
  label: string;
}

export interface ChoiceGroupProps {
  title: string;
  items: readonly ChoiceItem[];
  chosen: readonly string[];
  onToggleAll: () => void;
  onToggle: (id: string) => void;
}

/** A heading with "全选" / "清空" and a check box per item. */
export function ChoiceGroup({ title, items, chosen, onToggleAll, onToggle }: ChoiceGroupProps) {
  const id = useId();
  const all = allChosen(
    chosen,
    items.map((i) => i.id),
  );
  return (
    <fieldset className="board-choices" aria-labelledby={id}>
      <div className="board-choices-head">
        <h4 id={id}>{title}</h4>
        <button type="button" className="button ghost small" onClick={onToggleAll} disabled={items.length === 0}>
          {all ? "清空" : "全选"}
        </button>
      </div>
      {items.length === 0 ? (
        <p className="muted">暂无可选项</p>
      ) : (
        <div className="board-choice-list">
          {items.map((item) => (
            <label key={item.id} className="board-choice">
              <input type="checkbox" checked={chosen.includes(item.id)} onChange={() => onToggle(item.id)} />
              <span>{item.label || item.id}</span>
            </label>
          ))}
        </div>
      )}
    </fieldset>
  );
}
