import { AppWindow, Archive, Box, Container, Cpu, Database, Globe, ListOrdered, Network, Server, Undo2, Zap, type LucideIcon } from "lucide-react";

const ICONS: Readonly<Record<string, LucideIcon>> = {
  frontend: AppWindow,
  backend: Cpu,
  cdn: Network,
  server: Server,
  container: Container,
  database: Database,
  domain: Globe,
  storage: Archive,
  queue: ListOrdered,
  cache: Zap,
  origin: Undo2,
};

/** A line icon per resource kind; a box for the rest. */
export function KindIcon({ kind, size = 14 }: { kind: string; size?: number }) {
  const Icon = Object.hasOwn(ICONS, kind) ? ICONS[kind] : Box;
  return <Icon size={size} aria-hidden className="topo-kind-icon" />;
}
