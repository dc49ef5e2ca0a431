/** The question asked before unsaved changes are thrown away, naming the widget. */
export const discardQuestion = (title: string, fallback: string) => `放弃对「${title.trim() || fallback}」未保存的修改？`;

/** Closes at once when nothing changed, else only once the user agrees to lose the changes. */
export function confirmClose(dirty: boolean, question: string, close: () => void): void {
  if (!dirty || window.confirm(question)) close();
}
