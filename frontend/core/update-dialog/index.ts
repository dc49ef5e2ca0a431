export { ClientUpdateDialog, type ClientUpdateDialogProps } from "./client-update-dialog";
export { shouldMountUpdateDialog } from "./should-mount";
export { CHECK_REQUEST_EVENT } from "./update-controller";
