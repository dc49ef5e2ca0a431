// The delivery tab of the project page: repositories, releases and fault tickets.
//
//   <DeliveryTab projectId={id} project={projectAnswer} />
//
// It reads GET /api/projects/{id}/delivery (key ["delivery", id], every 15 s) and posts the ops
// "bind", "unbind" and "update" to the same path; a save refreshes "repository-links" too. The
// address's "?ticket=" opens that ticket; closing the dialog removes it (replacing the entry).
// Mount it with a key of the project id, so another project starts afresh.
export { DeliveryTab, type DeliveryTabProps } from "./DeliveryTab";
export { deliveryKey } from "./requests";
