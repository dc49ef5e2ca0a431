// The Agent conversation, for the pages and the drawer that hold it.
export { ConversationView, type ConversationViewProps } from "./ConversationView";
export { ProjectAgentTab, type ProjectAgentTabProps } from "./ProjectAgentTab";
export type { ConversationItem, SessionSummary } from "./types";
