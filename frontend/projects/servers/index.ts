// Servers: the inventory page (ServersPage.tsx) and the server page (ServerPage.tsx) are default
// exports of their own files, loaded lazily by the routes. What other pages may reuse:

/** The monitor dialog: puts a server (`id`, `name`, its `projectIds`) under health monitoring for a project. */
export { MonitorDialog, type MonitorDialogProps } from "./MonitorDialog";
/** The server's shown name (name, else host, else id) and the texts of its facts. */
export { serverTitle, addressText, headLine, LOCAL_HOST } from "./server-facts";
export { readServer, readServers, type ServerView } from "./server-view";
