import type { WidgetEditorSlot } from "../cards";
import { WidgetEditor } from "./WidgetEditor";

/** The widget panel's "自定义组件" slot; one function for every card, so memoised cards stay so. */
export function renderWidgetEditor(slot: WidgetEditorSlot) {
  return <WidgetEditor widget={slot.widget} projectId={slot.projectId} onClose={slot.onClose} />;
}
