import { AuthCard, FormCard, QuestionCard, StepGroup as Steps } from "./cards";
import type { ConversationItem } from "./types";

// Where the transcript hands over tool steps and the items the user answers.

export interface StepGroupProps {
  items: ConversationItem[];
  live: boolean;
  sessionId: string | null;
}

export interface CardProps {
  item: ConversationItem;
  live: boolean;
  sessionId: string | null;
}

export function StepGroup({ items, live }: StepGroupProps) {
  return <Steps items={items} live={live} />;
}

/** A question, an authorisation link or a credential form; keyed by session so no state crosses over. */
export function InteractiveCard({ item, sessionId }: CardProps) {
  const key = (sessionId ?? "") + "\u0000" + item.id;
  if (item.role === "ask" && item.ask) return <QuestionCard key={key} ask={item.ask} />;
  if (item.role === "link" && item.link) return <AuthCard key={key} link={item.link} />;
  if (item.role === "form" && item.form) return <FormCard key={key} form={item.form} />;
  return null;
}
