import { CircleAlert, CircleCheck, Download, LoaderCircle, RotateCw } from "lucide-react";
import { useEffect, useId, useLayoutEffect, useRef, useState, useSyncExternalStore, type KeyboardEvent, type ReactElement, type SyntheticEvent } from "react";
import { clientPlatform, clientUpdate, clientVersion, type ClientPlatform, type UpdateState } from "../bridge/client-bridge";
import { dialogView, type DialogButton, type HeaderIcon } from "./dialog-view";
import { createUpdateController, type Clock, type PageSignals, type UpdateController } from "./update-controller";
import type { UpdateCommand } from "./update-phase";
import "./update-dialog.css";

export interface ClientUpdateDialogProps {
  /** The bridge's update operation; read once, when the dialog mounts. */
  update?: (command: UpdateCommand) => Promise<UpdateState>;
  platform?: ClientPlatform;
  /** The running client's version, shown before the offered one. */
  version?: string;
  clock?: Clock;
  page?: PageSignals;
}

const HEADER_ICONS: Record<HeaderIcon, ReactElement> = {
  spinner: <LoaderCircle className="update-dialog-spin" />,
  alert: <CircleAlert className="update-dialog-alert" />,
  download: <Download />,
  check: <CircleCheck className="update-dialog-ok" />,
};

/**
 * The client self-update dialog: checks in the background and on request ("tv.checkUpdate"),
 * shows what the update manager is doing and sends the user's next command. Mounted once at the
 * root of the page inside the desktop and Android clients.
 */
export function ClientUpdateDialog({ update = clientUpdate, platform = clientPlatform(), version = clientVersion(), clock, page }: ClientUpdateDialogProps) {
  const [controller] = useState<UpdateController>(() => createUpdateController({ update, clock, page }));
  const state = useSyncExternalStore(controller.subscribe, controller.getState);
  const dialogRef = useRef<HTMLDialogElement>(null);
  const restoreFocus = useRef<Element | null>(null);
  const headingId = useId();
  const view = dialogView(state, platform);
  const open = state !== null;

  useEffect(() => controller.start(), [controller]);

  // Open and close the native modal with the state; focus goes in and comes back afterwards.
  useLayoutEffect(() => {
    const dialog = dialogRef.current;
    if (!dialog) return;
    if (open && !dialog.open) {
      restoreFocus.current = document.activeElement;
      dialog.showModal();
      dialog.focus();
    } else if (!open && dialog.open) {
      dialog.close();
      const previous = restoreFocus.current;
      restoreFocus.current = null;
      if (previous instanceof HTMLElement && previous.isConnected) previous.focus();
    }
  }, [open]);

  // A phase change can remove the focused button; keep the focus inside the modal.
  useLayoutEffect(() => {
    const dialog = dialogRef.current;
    if (dialog?.open && !dialog.contains(document.activeElement)) dialog.focus();
  }, [view.phase]);

  function onKeyDown(event: KeyboardEvent<HTMLDialogElement>) {
    if (event.key !== "Escape") return;
    // Handled here rather than left to the browser, which may close a modal on a repeated Escape
    // whatever its cancel handler says.
    event.preventDefault();
    event.stopPropagation();
    controller.close();
  }

  function onCancel(event: SyntheticEvent<HTMLDialogElement>) {
    event.preventDefault();
    controller.close();
  }

  // The platform closed the modal without asking (a system back gesture); a running task keeps it up.
  function onClose() {
    const dialog = dialogRef.current;
    if (!dialog || controller.getState() === null) return;
    controller.close();
    if (controller.getState() !== null) dialog.showModal();
  }

  function press(button: DialogButton) {
    if (button.action === "close") controller.close();
    else void controller.send(button.action);
  }

  return (
    <dialog
      ref={dialogRef}
      className="update-dialog"
      role="dialog"
      aria-modal="true"
      aria-labelledby={headingId}
      tabIndex={-1}
      onKeyDown={onKeyDown}
      onCancel={onCancel}
      onClose={onClose}
    >
      <div className="update-dialog-header">
        <div className="update-dialog-tile" aria-hidden="true">
          {HEADER_ICONS[view.icon]}
        </div>
        <div className="update-dialog-titles">
          <div role="status" aria-live="polite" aria-atomic="true">
            <h2 id={headingId} className="update-dialog-heading">
              {view.heading}
            </h2>
          </div>
          <p className="update-dialog-versions">
            Tervala {version}
            {view.nextVersion && (
              <>
                {"\u3000→\u3000"}
                <strong>{view.nextVersion}</strong>
              </>
            )}
          </p>
        </div>
      </div>

      {view.paragraph && <p className="update-dialog-notes">{view.paragraph}</p>}

      {view.progress && (
        <div className="update-dialog-progress">
          <progress
            className="update-dialog-bar"
            max={100}
            value={view.progress.percent}
            aria-labelledby={headingId}
            aria-valuemin={view.progress.percent === undefined ? undefined : 0}
            aria-valuemax={view.progress.percent === undefined ? undefined : 100}
            aria-valuenow={view.progress.percent}
          />
          {view.progress.detail && (
            <div className="update-dialog-counts">
              <span>{view.progress.detail.sizes}</span>
              {view.progress.detail.percent && <span>{view.progress.detail.percent}</span>}
            </div>
          )}
        </div>
      )}

      {view.buttons.length > 0 && (
        <div className="update-dialog-footer">
          {view.buttons.map((button) => (
            <button
              key={button.label}
              type="button"
              className={button.primary ? "update-dialog-button primary" : "update-dialog-button"}
              onClick={() => press(button)}
            >
              {button.icon === "download" && <Download aria-hidden="true" />}
              {button.icon === "restart" && <RotateCw aria-hidden="true" />}
              {button.label}
            </button>
          ))}
        </div>
      )}
    </dialog>
  );
}
