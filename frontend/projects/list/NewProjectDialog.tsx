import { useEffect, useRef, useState } from "react";
import { useNavigate } from "react-router-dom";
import { refresh } from "../../core/query";
import { toast } from "../../core/toast/notify";
import { Field, Modal } from "../../core/ui";
import { createProject } from "./create-project";
import { projectPath } from "./lane-row";
import "./projects.css";

export interface NewProjectDialogProps {
  /** Closes the dialog (cancel, the close button, Escape, and after a creation). */
  onClose: () => void;
}

export const NEW_PROJECT_NOTE =
  "创建后进入项目，在项目 Agent 中描述资源分布（前端、后端、服务器、CDN），它会帮你关联资源并配置采集与面板。也可以直接在全局 Agent 里一句话完成。";

const errorMessage = (err: unknown) => (err instanceof Error && err.message ? err.message : "创建失败");

/**
 * The new-project dialog. "创建" posts the name and description as typed, marks the overview
 * stale, closes and opens the new project. A failure shows the message as an error toast and
 * keeps the dialog with its input. While a creation runs, a second one is not started.
 */
export function NewProjectDialog({ onClose }: NewProjectDialogProps) {
  const navigate = useNavigate();
  const [name, setName] = useState("");
  const [description, setDescription] = useState("");
  const [busy, setBusy] = useState(false);
  // The state update lands after the next render; the ref stops a second Enter in the same tick.
  const running = useRef(false);
  const nameInput = useRef<HTMLInputElement>(null);
  // After the modal's own effect, which focuses the dialog box.
  useEffect(() => nameInput.current?.focus(), []);

  async function submit() {
    if (running.current || name.trim() === "") return;
    running.current = true;
    setBusy(true);
    try {
      const id = await createProject({ name, description });
      void refresh("overview");
      onClose();
      navigate(projectPath(id));
    } catch (err) {
      toast(errorMessage(err), "error");
      running.current = false;
      setBusy(false);
    }
  }

  return (
    <Modal
      title="新建项目"
      onClose={onClose}
      footer={
        <>
          <button type="button" className="button" onClick={onClose}>
            取消
          </button>
          <button type="button" className="button primary" disabled={name.trim() === "" || busy} aria-busy={busy} onClick={() => void submit()}>
            创建
          </button>
        </>
      }
    >
      <div className="new-project">
        <Field label="项目名">
          {(control) => (
            <input
              {...control}
              className="input"
              ref={nameInput}
              placeholder="例如 会员中心"
              value={name}
              onChange={(e) => setName(e.target.value)}
              onKeyDown={(e) => {
                if (e.key !== "Enter" || e.nativeEvent.isComposing) return;
                e.preventDefault();
                void submit();
              }}
            />
          )}
        </Field>
        <Field label="一句话说明（可选）">
          {(control) => <input {...control} className="input" value={description} onChange={(e) => setDescription(e.target.value)} />}
        </Field>
        <p className="new-project-note">{NEW_PROJECT_NOTE}</p>
      </div>
    </Modal>
  );
}
