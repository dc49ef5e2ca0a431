import { useQueryClient } from "@tanstack/react-query";
import { useState } from "react";
import { api } from "../../core/api";
import { refresh } from "../../core/query/refresh";
import { toast } from "../../core/toast/notify";
import { Field, Modal } from "../../core/ui";

export interface EditProjectDialogProps {
  projectId: string;
  name: string;
  description: string;
  onClose: () => void;
}

/**
 * "编辑项目": name and description. A failed save keeps the dialog open with what was typed and
 * shows the error, so nothing the user wrote is lost.
 */
export function EditProjectDialog({ projectId, name: initialName, description: initialDescription, onClose }: EditProjectDialogProps) {
  const [name, setName] = useState(initialName);
  const [description, setDescription] = useState(initialDescription);
  const [saving, setSaving] = useState(false);
  const client = useQueryClient();

  async function save() {
    setSaving(true);
    try {
      await api.patch("/api/projects/" + encodeURIComponent(projectId), { name, description });
      onClose();
      void refresh(["project", "overview"], client);
    } catch (err) {
      toast(err instanceof Error ? err.message : String(err), "error");
      setSaving(false);
    }
  }

  return (
    <Modal
      title="编辑项目"
      onClose={onClose}
      footer={
        <>
          <button type="button" className="button" onClick={onClose}>
            取消
          </button>
          <button type="submit" form="project-edit" className="button primary" disabled={saving}>
            保存
          </button>
        </>
      }
    >
      <form
        id="project-edit"
        className="form-stack"
        onSubmit={(e) => {
          e.preventDefault();
          if (!saving) void save();
        }}
      >
        <Field label="项目名">{(control) => <input {...control} className="input" value={name} onChange={(e) => setName(e.target.value)} autoFocus />}</Field>
        <Field label="说明">
          {(control) => <textarea {...control} className="textarea" rows={3} value={description} onChange={(e) => setDescription(e.target.value)} />}
        </Field>
      </form>
    </Modal>
  );
}
