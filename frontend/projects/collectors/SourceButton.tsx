import { Code2, FilePenLine } from "lucide-react";
import { useRef, useState } from "react";
import { api } from "../../core/api";
import { activeConnection, isDemo } from "../../core/connections";
import { refresh } from "../../core/query";
import { toast } from "../../core/toast/notify";
import type { CollectorView } from "./collector-view";
import { SourceDialog } from "./SourceDialog";
import { BLANK_SOURCE, NEW_SOURCE, RUN_CONFIRM, savedToast, sourceBody, sourceForm, type SourceForm } from "./source-form";

export interface SourceButtonProps {
  projectId: string;
  /** The data source being edited; absent to add one. */
  collector?: CollectorView;
}

const same = (a: SourceForm, b: SourceForm) => a.name === b.name && a.prefix === b.prefix && a.period === b.period && a.script === b.script;

/**
 * "自定义数据源" (or "编辑脚本" for an existing source) and its dialog. The fields, the busy flag and
 * the error line live here: closing the dialog keeps them for the next opening, while the tab stays.
 */
export function SourceButton({ projectId, collector }: SourceButtonProps) {
  const [open, setOpen] = useState(false);
  // The fields and what they started from; null starts afresh at the next opening.
  const [draft, setDraft] = useState<{ form: SourceForm; start: SourceForm } | null>(null);
  const [fresh, setFresh] = useState<SourceForm>(NEW_SOURCE);
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState("");
  const saving = useRef(false);
  const demo = isDemo(activeConnection());

  const show = () => {
    // Untouched fields follow the record: an edit starts from what the collector is now.
    const start = collector ? sourceForm(collector) : fresh;
    if (draft === null || same(draft.form, draft.start)) setDraft({ form: start, start });
    setOpen(true);
  };

  const save = async () => {
    if (!draft || saving.current) return;
    const body = sourceBody(draft.form, collector?.id);
    if (!body) return;
    if (!demo && !window.confirm(RUN_CONFIRM)) return;
    saving.current = true;
    setError("");
    setBusy(true);
    let answer: unknown;
    try {
      answer = await api.post(`/api/projects/${encodeURIComponent(projectId)}/sources`, body);
    } catch (failure) {
      setError(failure instanceof Error ? failure.message : String(failure));
      return;
    } finally {
      saving.current = false;
      setBusy(false);
    }
    void refresh(["project", "overview", "metrics"]);
    setOpen(false);
    // After an add the dialog starts blank, so saving again cannot add the same source twice.
    setDraft(null);
    if (!collector) setFresh(BLANK_SOURCE);
    toast(savedToast(demo, answer, body.prefix));
  };

  const Icon = collector ? FilePenLine : Code2;
  return (
    <>
      <button type="button" className={collector ? "button small" : "button source-add"} onClick={show}>
        <Icon size={15} aria-hidden />
        {collector ? "编辑脚本" : "自定义数据源"}
      </button>
      {open && draft && (
        <SourceDialog
          title={collector ? "编辑脚本" : "自定义数据源"}
          form={draft.form}
          onChange={(form) => setDraft({ ...draft, form })}
          demo={demo}
          busy={busy}
          error={error}
          onSave={() => void save()}
          onClose={() => setOpen(false)}
        />
      )}
    </>
  );
}
