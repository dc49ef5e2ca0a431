import { KeyRound, ListChecks, MessageCircleQuestion, ServerCog, type LucideIcon } from "lucide-react";
import type { ConversationItem } from "./types";

// The seam where the interactive cards and tool steps are drawn. For now each shows as a compact,
// marked summary line; the cards replace these two components and nothing else.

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

const STATUS: Record<string, string> = { running: "运行中", done: "完成", error: "失败" };

function stepStatus(item: ConversationItem, live: boolean): string {
  const tool = item.tool!;
  if (tool.isError || tool.status === "error") return "失败";
  if (tool.status === "running") return live ? "运行中" : "已中断";
  return STATUS[tool.status] ?? "完成";
}

export function StepGroup({ items, live }: StepGroupProps) {
  return (
    <div className="step-group generic-card" data-card="steps">
      <div className="generic-card-head">
        <ListChecks size={14} aria-hidden />
        <span>工具步骤 · {items.length}</span>
      </div>
      <ul className="generic-steps">
        {items.map((item) => (
          <li key={item.id}>
            <span className="generic-step-name">{item.tool!.name || "工具"}</span>
            <span className="generic-step-status">{stepStatus(item, live)}</span>
          </li>
        ))}
      </ul>
    </div>
  );
}

const CARDS: Record<string, { icon: LucideIcon; label: string; title: (item: ConversationItem) => string }> = {
  ask: { icon: MessageCircleQuestion, label: "需要你确认", title: (item) => item.ask?.title ?? "" },
  link: { icon: KeyRound, label: "授权", title: (item) => item.link?.title ?? "" },
  form: { icon: ServerCog, label: "凭据表单", title: (item) => item.form?.title ?? "" },
};

export function InteractiveCard({ item }: CardProps) {
  const card = CARDS[item.role];
  if (!card) return null;
  const Icon = card.icon;
  const title = card.title(item);
  return (
    <div className="generic-card" data-card={item.role}>
      <div className="generic-card-head">
        <Icon size={14} aria-hidden />
        <span>{card.label}</span>
      </div>
      {title && title !== card.label && <p className="generic-card-title">{title}</p>}
    </div>
  );
}
