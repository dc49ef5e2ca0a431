import { LoaderCircle } from "lucide-react";
import { useId } from "react";
import { Modal } from "../core/ui";
import { BindForm } from "./BindForm";
import type { Desk } from "./desk";
import type { AlertState, Named } from "./inputs";
import { bindFormOf, unbindRequest, type DeliveryRequest } from "./requests";
import { TicketForm } from "./TicketForm";

export type DialogState = { kind: "bind"; id?: string } | { kind: "unbind"; id: string } | { kind: "update"; id: string };

export interface DeliveryDialogProps {
  dialog: DialogState;
  desk: Desk;
  resources: readonly Named[];
  servers: readonly Named[];
  alerts: readonly AlertState[];
  saving: boolean;
  onSave: (body: DeliveryRequest) => void;
  onClose: () => void;
  onSwitch: (dialog: DialogState) => void;
}

function titleOf(dialog: DialogState): string {
  if (dialog.kind === "update") return "工单详情";
  if (dialog.kind === "unbind") return "解除仓库关联";
  return dialog.id ? "编辑仓库关联" : "关联 Git 仓库";
}

const SUBMIT = { bind: "保存关联", unbind: "确认解除", update: "保存进度" } as const;

/** The one dialog of the tab: link a repository, unlink it, or follow a ticket. */
export function DeliveryDialog({ dialog, desk, resources, servers, alerts, saving, onSave, onClose, onSwitch }: DeliveryDialogProps) {
  const formId = useId();
  const repo = dialog.kind !== "update" && dialog.id ? desk.repos.find((r) => r.id === dialog.id) : undefined;
  const ticket = dialog.kind === "update" ? desk.tickets.find((t) => t.id === dialog.id) : undefined;
  const missing = dialog.kind === "update" && !ticket;
  const existing = dialog.kind === "bind" && dialog.id !== undefined;

  const submit = (body: DeliveryRequest) => {
    if (!saving) onSave(body);
  };

  // A form is built afresh for each kind and record, and once more when the record arrives
  // after the dialog opened (a ticket filed moments ago), so its fields start from it.
  const formKey = `${dialog.kind}:${dialog.id ?? ""}:${repo || ticket ? "found" : "missing"}`;
  let body;
  if (dialog.kind === "bind") {
    body = <BindForm key={formKey} id={formId} initial={bindFormOf(repo)} repoId={dialog.id} resources={resources} servers={servers} onSubmit={submit} />;
  } else if (dialog.kind === "unbind") {
    body = (
      <form
        key={formKey}
        id={formId}
        onSubmit={(event) => {
          event.preventDefault();
          submit(unbindRequest(dialog.id));
        }}
      >
        <p>{`解除「${repo?.name || dialog.id}」的关联并停止检查。保留历史和工单，服务器文件不受影响。`}</p>
      </form>
    );
  } else if (ticket) {
    body = <TicketForm key={formKey} id={formId} ticket={ticket} desk={desk} alerts={alerts} onSubmit={submit} />;
  } else {
    body = <p className="notice">未找到这个工单。</p>;
  }

  return (
    <Modal
      title={titleOf(dialog)}
      wide={dialog.kind === "update"}
      onClose={() => {
        if (!saving) onClose();
      }}
      footer={
        <>
          {existing && (
            <button type="button" className="button danger delivery-foot-start" disabled={saving} onClick={() => onSwitch({ kind: "unbind", id: dialog.id! })}>
              解除关联
            </button>
          )}
          <button type="button" className="button" disabled={saving} onClick={onClose}>
            关闭
          </button>
          <button type="submit" form={formId} className="button primary" disabled={saving || missing} aria-busy={saving}>
            {saving && <LoaderCircle size={15} className="spin" aria-hidden />}
            {SUBMIT[dialog.kind]}
          </button>
        </>
      }
    >
      {body}
    </Modal>
  );
}
