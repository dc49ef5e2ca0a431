// The widget editor (a widget's title, layout, extra metrics and display code, previewed and saved
// to the server's board) and the ranking editor. Others import only from here.
export { WidgetEditor, type WidgetEditorProps } from "./WidgetEditor";
export { RankingEditor, type RankingEditorProps } from "./RankingEditor";
export { renderWidgetEditor } from "./render-editor";
