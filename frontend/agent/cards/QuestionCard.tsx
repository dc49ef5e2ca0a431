import { Check, LoaderCircle, Sparkles } from "lucide-react";
import { useState } from "react";
import { toast } from "../../core/toast/notify";
import { sendsOnKey } from "../composer-keys";
import type { QuestionRequest } from "../types";
import { failureText, useCardPost } from "./card-post";
import { answerable, answeredText, answerOf, canSend, emptyChoice, hasFreeText, isSingleShot, pick, type Choice } from "./question";

/**
 * The Agent's question: options to choose and, unless it only asks for confirmation, a free
 * answer. Answering never marks the card itself: it redraws as answered from the server's item.
 */
export function QuestionCard({ ask }: { ask: QuestionRequest }) {
  const post = useCardPost();
  const [choices, setChoices] = useState<Choice[]>(() => ask.questions.map(emptyChoice));
  const [submitting, setSubmitting] = useState(false);
  const title = ask.title || "需要你确认";
  const single = isSingleShot(ask);
  const freeText = hasFreeText(ask);

  const submit = async (next: Choice[]) => {
    const answer = answerOf(ask, next);
    if (submitting || !canSend(answer)) return;
    setSubmitting(true);
    try {
      await post("answer", { requestId: ask.requestId, answer });
    } catch (err) {
      toast(failureText(err), "error");
    } finally {
      setSubmitting(false);
    }
  };

  const update = (i: number, choice: Choice) => {
    const next = ask.questions.map((_, j) => (j === i ? choice : (choices[j] ?? emptyChoice())));
    setChoices(next);
    return next;
  };

  const ready = answerable(ask) && canSend(answerOf(ask, choices));

  return (
    <div className="agent-card question-card">
      <div className="card-head">
        <Sparkles size={15} aria-hidden />
        <span>{title}</span>
      </div>
      {ask.questions.map((q, i) => {
        const choice = choices[i] ?? emptyChoice();
        return (
          <div key={i} className="question">
            {q.question && q.question !== title && <p className="question-text">{q.question}</p>}
            {!ask.answered && q.options.length > 0 && (
              <div className="question-options" role={q.multi ? "group" : "radiogroup"} aria-label={q.question || title}>
                {q.options.map((option, k) => {
                  const chosen = choice.selected.includes(option.label);
                  return (
                    <button
                      key={k}
                      type="button"
                      className={chosen ? "question-option chosen" : "question-option"}
                      role={q.multi ? "checkbox" : "radio"}
                      aria-checked={chosen}
                      disabled={submitting}
                      onClick={() => {
                        const next = update(i, pick(choice, option.label, q.multi));
                        if (single) void submit(next);
                      }}
                    >
                      <span className={q.multi ? "option-box" : "option-box round"} aria-hidden>
                        {chosen && <Check size={11} />}
                      </span>
                      <span className="option-label">{option.label}</span>
                      {option.description && <span className="option-description">{option.description}</span>}
                    </button>
                  );
                })}
              </div>
            )}
            {!ask.answered && freeText && (
              <input
                className="input question-free"
                aria-label={q.options.length > 0 ? "或者输入其他答案…" : "输入你的回答…"}
                placeholder={q.options.length > 0 ? "或者输入其他答案…" : "输入你的回答…"}
                value={choice.text}
                disabled={submitting}
                onChange={(e) => update(i, { ...choice, text: e.target.value })}
                onKeyDown={(e) => {
                  if (!sendsOnKey({ key: e.key, shiftKey: false, isComposing: e.nativeEvent.isComposing, keyCode: e.nativeEvent.keyCode }, false)) return;
                  e.preventDefault();
                  void submit(choices);
                }}
              />
            )}
          </div>
        );
      })}
      {ask.answered ? (
        <p className="card-done">
          <Check size={14} aria-hidden /> 已回答：{answeredText(ask.answer)}
        </p>
      ) : (
        !single && (
          <div className="card-actions">
            <button type="button" className="button primary small" disabled={submitting || !ready} onClick={() => void submit(choices)}>
              {submitting && <LoaderCircle size={14} className="spin" aria-hidden />}
              确认
            </button>
          </div>
        )
      )}
    </div>
  );
}
