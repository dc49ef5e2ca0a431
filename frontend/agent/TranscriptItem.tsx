import { Info, PencilLine, TriangleAlert } from "lucide-react";
import { memo } from "react";
import { InteractiveCard, StepGroup } from "./card-seam";
import { CopyButton } from "../core/ui";
import { ReplyBody } from "./ReplyBody";
import { Thought } from "./Thought";
import { EXPIRED_ASK, EXPIRED_FORM, replyTime, type ItemView } from "./transcript";
import type { ConversationItem } from "./types";
import { useTypewriter } from "./use-typewriter";

interface ItemProps {
  item: ConversationItem;
  view: ItemView;
  live: boolean;
  reducedMotion: boolean;
  sessionId: string | null;
  onReEdit: (text: string) => void;
}

function Reply({ item, live, reducedMotion }: { item: ConversationItem; live: boolean; reducedMotion: boolean }) {
  const streaming = item.streaming === true;
  const shown = useTypewriter(item.text, streaming && live, reducedMotion);
  return (
    <div className="msg assistant">
      <ReplyBody text={shown} streaming={streaming} caret={streaming && live} />
      {item.text !== "" && !streaming && <ReplyTools text={item.text} at={item.at} />}
    </div>
  );
}

/** The copy button and time of a finished reply. */
function ReplyTools({ text, at }: { text: string; at: string | undefined }) {
  const time = replyTime(at);
  return (
    <div className="msg-tools">
      <CopyButton text={text} label="复制回复" />
      {time && <time dateTime={at}>{time}</time>}
    </div>
  );
}

/** One stand-alone item of the transcript; drawn again only when its item, view or live flag changes. */
export const TranscriptItem = memo(function TranscriptItem({ item, view, live, reducedMotion, sessionId, onReEdit }: ItemProps) {
  switch (view) {
    case "user":
      return (
        <div className="msg user">
          <div className="bubble">{item.text}</div>
          <button type="button" className="msg-reedit" onClick={() => onReEdit(item.text)}>
            <PencilLine size={12} aria-hidden /> 重新编辑
          </button>
        </div>
      );
    case "assistant":
      return <Reply item={item} live={live} reducedMotion={reducedMotion} />;
    case "thinking":
      return <Thought text={item.text} live={live && item.streaming === true} reducedMotion={reducedMotion} />;
    case "notice": {
      const warning = item.level === "error" || item.level === "warning";
      const Icon = warning ? TriangleAlert : Info;
      return (
        <div className={`notice agent-notice ${item.level === "error" ? "error" : warning ? "warn" : "info"}`}>
          <Icon size={15} aria-hidden />
          <span>{item.text}</span>
        </div>
      );
    }
    case "ask-expired":
      return <p className="msg-expired">{EXPIRED_ASK}</p>;
    case "form-expired":
      return <p className="msg-expired">{EXPIRED_FORM}</p>;
    case "ask":
    case "form":
    case "link":
      return <InteractiveCard item={item} live={live} sessionId={sessionId} />;
    default:
      return null;
  }
});

const sameItems = (a: readonly ConversationItem[], b: readonly ConversationItem[]) => a.length === b.length && a.every((item, i) => item === b[i]);

/** A run of tool steps; drawn again only when its live flag, its length or one of its items changes. */
export const TranscriptSteps = memo(
  function TranscriptSteps({ items, live, sessionId }: { items: ConversationItem[]; live: boolean; sessionId: string | null }) {
    return <StepGroup items={items} live={live} sessionId={sessionId} />;
  },
  (a, b) => a.live === b.live && a.sessionId === b.sessionId && sameItems(a.items, b.items),
);
