import { useState } from "react";
import { field, useOverview, useProject } from "../core/query";
import { checkRange } from "../core/query/range";
import { Field } from "../core/ui";
import { WidgetEditor } from "../widgets/editor";
import { boardChoices, currentBoard, currentWidget, noWidgetLabel, widgetChoices } from "./board-picker";

/** The range a project page opens with, so the picker reads the board the page shows first. */
const PROJECT_RANGE = checkRange(undefined);

type Editing = { kind: "widget"; widget: Record<string, unknown> } | { kind: "new" };

/** "看板组件": choose the home board or a project's, then customise one of its widgets or add one. */
export function BoardPicker() {
  const overview = useOverview();
  const boards = boardChoices(overview.data);
  const [chosenBoard, setChosenBoard] = useState("");
  const [chosenWidget, setChosenWidget] = useState("");
  const [editing, setEditing] = useState<Editing | null>(null);

  const projectId = currentBoard(boards, chosenBoard);
  const project = useProject(projectId, PROJECT_RANGE);
  const read = projectId ? project : overview;
  const widgets = widgetChoices(field(read.data, "board"));
  const widget = currentWidget(widgets, chosenWidget);
  const failed = read.isError && read.data === undefined ? read.error.message : "";

  const chooseBoard = (next: string) => {
    setChosenBoard(next);
    setChosenWidget("");
  };

  return (
    <div className="board-picker">
      <div className="settings-grid">
        <Field label="选择看板">
          {(control) => (
            <select {...control} className="select" value={projectId} onChange={(e) => chooseBoard(e.target.value)}>
              {boards.map((b) => (
                <option key={b.value} value={b.value}>
                  {b.label}
                </option>
              ))}
            </select>
          )}
        </Field>
        <Field label="选择组件">
          {(control) => (
            <select {...control} className="select" value={widget?.id ?? ""} onChange={(e) => setChosenWidget(e.target.value)}>
              {widget ? (
                widgets.map((w) => (
                  <option key={w.id} value={w.id}>
                    {w.label}
                  </option>
                ))
              ) : (
                <option value="">{noWidgetLabel(read.isPending)}</option>
              )}
            </select>
          )}
        </Field>
      </div>
      {failed && <p className="notice error">{failed}</p>}
      <div className="settings-actions">
        <button type="button" className="button" disabled={!widget} onClick={() => widget && setEditing({ kind: "widget", widget: widget.widget })}>
          自定义组件
        </button>
        <button type="button" className="button primary" onClick={() => setEditing({ kind: "new" })}>
          添加组件
        </button>
      </div>
      {editing && <WidgetEditor widget={editing.kind === "widget" ? editing.widget : undefined} projectId={projectId} onClose={() => setEditing(null)} />}
    </div>
  );
}
