import { Copy, FileText, ListPlus } from "lucide-react";
import { useState } from "react";
import { PromptPreview } from "./PromptPreview";

export interface PromptPanelProps {
  prompt: string;
  /** The chosen key's name; null without a key. */
  keyName: string | null;
  busy: boolean;
  task: string;
  onTask: (task: string) => void;
  onCopy: () => void;
  onDocuments: () => void;
}

/** The prompt for the chosen key: the task, the preview and the copy. */
export function PromptPanel({ prompt, keyName, busy, task, onTask, onCopy, onDocuments }: PromptPanelProps) {
  const [taskOpen, setTaskOpen] = useState(false);
  return (
    <section className="panel xa-prompt">
      <header className="xa-prompt-head">
        <h2>Agent 提示词</h2>
        <div className="xa-prompt-actions">
          <button type="button" className="button small ghost" onClick={onDocuments}>
            <FileText size={14} aria-hidden />
            接入文档
          </button>
          <button type="button" className="button small ghost" aria-expanded={taskOpen} onClick={() => setTaskOpen((open) => !open)}>
            <ListPlus size={14} aria-hidden />
            {taskOpen ? "收起任务" : task.trim() !== "" ? "修改任务" : "添加任务"}
          </button>
          <button type="button" className="button small primary" disabled={keyName === null || busy} onClick={onCopy}>
            <Copy size={14} aria-hidden />
            复制提示词
          </button>
        </div>
      </header>
      {taskOpen && (
        <div className="field">
          <label className="field-label" htmlFor="xa-task">
            任务说明
          </label>
          <textarea
            id="xa-task"
            className="textarea"
            rows={2}
            autoFocus
            placeholder="例如，为主容器添加最近 24 小时的内存曲线。"
            value={task}
            onChange={(event) => onTask(event.target.value)}
          />
        </div>
      )}
      <PromptPreview text={prompt} />
      <p className="muted xa-caption">{keyName !== null ? `复制时会带上「${keyName}」的 SK。` : "新建密钥后即可复制。"}</p>
    </section>
  );
}
