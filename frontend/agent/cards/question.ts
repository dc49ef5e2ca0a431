import type { QuestionRequest } from "../types";

/** The user's choice for one question while the card is open. */
export interface Choice {
  selected: string[];
  text: string;
}

export const emptyChoice = (): Choice => ({ selected: [], text: "" });

/** Single-shot: one question that is not multi-choice; choosing an option sends at once. */
export const isSingleShot = (ask: QuestionRequest) => ask.questions.length === 1 && !ask.questions[0].multi;

/** Whether the card offers a free-text field (a confirmation only offers its options). */
export const hasFreeText = (ask: QuestionRequest) => ask.kind !== "confirm";

/** A choice after an option was picked: toggled for multi-choice, else replacing the selection. */
export function pick(choice: Choice, label: string, multi: boolean): Choice {
  if (!multi) return { ...choice, selected: [label] };
  const selected = choice.selected.includes(label) ? choice.selected.filter((l) => l !== label) : [...choice.selected, label];
  return { ...choice, selected };
}

/** The answer body: per question, the chosen labels followed by the trimmed free text. */
export function answerOf(ask: QuestionRequest, choices: readonly Choice[]): Record<string, string[]> {
  const answer: Record<string, string[]> = {};
  ask.questions.forEach((q, i) => {
    const choice = choices[i] ?? emptyChoice();
    const text = hasFreeText(ask) ? choice.text.trim() : "";
    answer[q.id] = text ? [...choice.selected, text] : [...choice.selected];
  });
  return answer;
}

/** An answer with nothing chosen or typed anywhere is not sent (nor one with no question at all). */
export const canSend = (answer: Record<string, string[]>) => Object.values(answer).some((list) => list.length > 0);

/** Whether anything can be answered at all: a confirmation without any option cannot. */
export const answerable = (ask: QuestionRequest) => (hasFreeText(ask) ? ask.questions.length > 0 : ask.questions.some((q) => q.options.length > 0));

/** The footer's answered text: a text answer as it is, a list answer flattened with "、". */
export function answeredText(answer: QuestionRequest["answer"]): string {
  if (typeof answer === "string") return answer || "—";
  const flat = answer
    ? Object.values(answer)
        .flat()
        .filter((t) => t !== "")
    : [];
  return flat.length > 0 ? flat.join("、") : "—";
}
