import { Check, FileText, Pencil } from "lucide-react";
import { useId, useMemo, useState } from "react";
import { refresh } from "../../core/query";
import { toast } from "../../core/toast/notify";
import { useLeaveGuard } from "../../core/ui";
import { MarkdownBody } from "../../core/markdown";
import { readStoredMemory, saveMemory } from "./memory-requests";
import { MEMORY_SAVED, OVERWRITE_QUESTION, sourceChips, UNSAVED_QUESTION } from "./memory-view";
import { stripSourceComments } from "./strip-sources";

export interface MemoryPanelProps {
  projectId: string;
  /** The stored memory (Markdown, may be empty). */
  memory: string;
  /** `summary.project.memorySources` as sent. */
  sources: unknown;
  onAgent: () => void;
}

const GUIDANCE =
  "这里存放项目的部署方式、排障方法与操作规则。Agent 每次进入这个项目都会先读它。最常见的做法：让开发 Agent（如 Codex）把运维约定写进仓库里的 AGENTS.md，然后让这里的 Agent 导入。";

/**
 * The project's operations handbook: read as Markdown without its import markers, or edited as
 * raw text. The text being edited is the panel's own, so a refresh of the project leaves it be.
 */
export function MemoryPanel({ projectId, memory, sources, onAgent }: MemoryPanelProps) {
  // `from` is the stored memory (as last saved here) when editing began: saving over a newer one asks first.
  const [editing, setEditing] = useState<{ text: string; from: string } | null>(null);
  // What was saved shows until the refreshed answer brings it (or something newer).
  const [saved, setSaved] = useState<{ text: string; over: string } | null>(null);
  const [busy, setBusy] = useState(false);
  const titleId = useId();
  const shown = saved !== null && saved.over === memory ? saved.text : memory;
  const readable = useMemo(() => stripSourceComments(shown), [shown]);
  const chips = useMemo(() => sourceChips(sources), [sources]);
  useLeaveGuard(editing !== null && editing.text !== editing.from ? UNSAVED_QUESTION : null);

  const save = async () => {
    if (editing === null || busy) return;
    setBusy(true);
    try {
      const stored = (await readStoredMemory(projectId)) ?? memory;
      if (stored !== editing.from && !window.confirm(OVERWRITE_QUESTION)) return;
      await saveMemory(projectId, editing.text);
    } catch (error) {
      toast(error instanceof Error ? error.message : String(error), "error");
      return;
    } finally {
      setBusy(false);
    }
    setSaved({ text: editing.text, over: memory });
    setEditing(null);
    void refresh("project");
    toast(MEMORY_SAVED);
  };

  return (
    <section className="panel memory-panel" aria-labelledby={titleId}>
      <header className="panel-head">
        <h2 className="panel-title" id={titleId}>
          <FileText size={16} aria-hidden /> 项目记忆 · 运维手册
        </h2>
        {editing === null ? (
          <button type="button" className="button small" onClick={() => setEditing({ text: shown, from: shown })}>
            <Pencil size={14} aria-hidden />
            编辑
          </button>
        ) : (
          <div className="memory-edit-actions">
            <button type="button" className="button small" disabled={busy} onClick={() => setEditing(null)}>
              取消
            </button>
            <button type="button" className="button small primary" disabled={busy} onClick={() => void save()}>
              <Check size={14} aria-hidden />
              保存
            </button>
          </div>
        )}
      </header>
      <div className="memory-body">
        {editing !== null ? (
          <textarea
            className="textarea mono memory-editor"
            aria-label="项目记忆"
            spellCheck={false}
            value={editing.text}
            onChange={(event) => setEditing({ ...editing, text: event.target.value })}
          />
        ) : shown === "" ? (
          <div className="memory-empty">
            <p>{GUIDANCE}</p>
            <button type="button" className="button primary" onClick={onAgent}>
              让 Agent 导入项目文档
            </button>
          </div>
        ) : (
          <MarkdownBody text={readable} />
        )}
        {chips.length > 0 && (
          <ul className="memory-sources" aria-label="导入来源">
            {chips.map((chip, i) => (
              <li key={i} className="chip memory-source mono">
                {chip}
              </li>
            ))}
          </ul>
        )}
      </div>
    </section>
  );
}
