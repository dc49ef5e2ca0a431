import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import { useSearchParams } from "react-router-dom";
import { field, refresh, serversQueryOptions, type ProjectAnswer } from "../core/query";
import { toast } from "../core/toast/notify";
import { ListSkeleton, PanelBoundary } from "../core/ui";
import { DeliveryDialog, type DialogState } from "./DeliveryDialog";
import { alertList, namedList, serverChoices } from "./inputs";
import { RepositoriesPanel } from "./RepositoriesPanel";
import { deliveryKey, deliveryQueryOptions, postDelivery, type DeliveryRequest } from "./requests";
import { FIRST_TICKETS, moreTickets } from "./tickets";
import { TicketsPanel } from "./TicketsPanel";
import "./delivery.css";

export interface DeliveryTabProps {
  projectId: string;
  /** The project answer: its resources, alerts and servers are read defensively. */
  project: ProjectAnswer | undefined;
}

const failure = (error: unknown) => (error instanceof Error ? error.message : String(error));

/** The project's repositories, releases and fault tickets, with the dialogs that change them. */
export function DeliveryTab({ projectId, project }: DeliveryTabProps) {
  const client = useQueryClient();
  const desk = useQuery(deliveryQueryOptions(projectId));
  // The shared server list is used when some page has read it; this tab does not read it itself.
  const sharedServers = useQuery({ ...serversQueryOptions(), enabled: false }).data;
  const resources = useMemo(() => namedList(field(project, "summary", "resources")), [project]);
  const alerts = useMemo(() => alertList(field(project, "alerts")), [project]);
  const servers = useMemo(() => serverChoices(sharedServers, field(project, "servers")), [sharedServers, project]);

  const [dialog, setDialog] = useState<DialogState | null>(null);
  const [shown, setShown] = useState(FIRST_TICKETS);
  const [saving, setSaving] = useState(false);
  const savingNow = useRef(false);

  const [search, setSearch] = useSearchParams();
  const ticketParam = search.get("ticket");
  // On arrival and whenever the address names another ticket (the Agent's card links here).
  useEffect(() => {
    if (ticketParam && !savingNow.current) setDialog({ kind: "update", id: ticketParam });
  }, [ticketParam]);

  const close = useCallback(() => {
    if (savingNow.current) return;
    setDialog(null);
    setSearch(
      (params) => {
        params.delete("ticket");
        return params;
      },
      { replace: true },
    );
  }, [setSearch]);

  async function save(body: DeliveryRequest) {
    if (savingNow.current || !dialog) return;
    savingNow.current = true;
    setSaving(true);
    let saved = false;
    try {
      await postDelivery(projectId, body);
      saved = true;
    } catch (error) {
      toast(failure(error), "error");
    }
    if (saved) {
      void refresh("repository-links");
      // A read that fails now shows on the desk; it does not undo the save.
      await client.refetchQueries({ queryKey: deliveryKey(projectId) }).catch(() => undefined);
    }
    savingNow.current = false;
    setSaving(false);
    if (saved) {
      close();
      toast("已保存");
    }
  }

  const data = desk.data;
  // The dialog (one asked for by the address too) waits for the desk.
  if (data === undefined) {
    return (
      <div className="delivery">
        <div className="panel delivery-loading">{desk.isError ? <p className="notice error">{desk.error.message}</p> : <ListSkeleton rows={4} />}</div>
      </div>
    );
  }

  return (
    <div className="delivery">
      {desk.isError && (
        <p className="notice error delivery-stale" role="status">
          {desk.error.message}
        </p>
      )}
      <div className="delivery-columns">
        <PanelBoundary resetKey={data}>
          <RepositoriesPanel desk={data} resources={resources} onBind={(id) => setDialog({ kind: "bind", id })} />
        </PanelBoundary>
        <PanelBoundary resetKey={data}>
          <TicketsPanel
            desk={data}
            projectId={projectId}
            shown={shown}
            onMore={() => setShown(moreTickets)}
            onOpen={(id) => setDialog({ kind: "update", id })}
          />
        </PanelBoundary>
      </div>
      {dialog && (
        <PanelBoundary resetKey={dialog}>
          <DeliveryDialog dialog={dialog} desk={data} {...{ resources, servers, alerts, saving }} onSave={save} onClose={close} onSwitch={setDialog} />
        </PanelBoundary>
      )}
    </div>
  );
}
