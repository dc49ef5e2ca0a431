import { addressWithoutSecrets, repositoryAddress, resourceStatus, roleLabel, vendorLabel } from "../../core/format";
import type { Collector, CollectorSummary, HealthCollector } from "../../core/types/collector";
import type { RepositoryLink } from "../../core/types/repository";
import type { Resource, TopologyGroup } from "../../core/types/resource";
import type { Server } from "../../core/types/server";
import { cardLabel, cleanEndpoint } from "./hosts";

// What a card, a frame and their tooltips say, apart from how they are drawn.

/** The kind a card shows: a container for anything with a container name but databases. */
export function shownKind(r: Resource): string {
  return r.container !== "" && r.kind !== "database" ? "container" : r.kind;
}

export function kindText(kind: string): string {
  return kind === "origin" ? "回源" : roleLabel(kind);
}

const text = (value: unknown) => (typeof value === "string" ? value : "");

/** The enabled docker sample of the resource on its own server. */
export function dockerSample(r: Resource, samples: readonly Collector[]): Collector | undefined {
  return samples.find((s) => s?.enabled === true && s.type === "docker" && s.resourceId === r.id && text(s.config?.serverId) === r.serverId);
}

/** The card's lamp: the docker sample's last status (wall mode hands one in), else what the collectors say; null for none. */
export function cardStatus(r: Resource, collectors: readonly CollectorSummary[], sample: Collector | undefined): string | null {
  if (sample && text(sample.lastStatus) !== "") return sample.lastStatus;
  return resourceStatus(r.id, collectors);
}

export interface CaptionContext {
  wall: boolean;
  onServer: boolean;
  groups: readonly TopologyGroup[];
  projectNames?: Readonly<Record<string, string>>;
  nodeWidth: number;
}

/** "first part · address": who it belongs to (or its vendor) and its address unless that is the label. */
export function cardCaption(r: Resource, ctx: CaptionContext): string {
  let first = "";
  if (ctx.wall) first = r.projectIds.map((id) => ctx.projectNames?.[id] ?? id).join(" / ");
  else if (ctx.onServer)
    first = ctx.groups
      .filter((g) => g.resource_ids.includes(r.id))
      .map((g) => g.name)
      .join(" / ");
  if (first === "") first = vendorLabel(r.provider);
  let address = cleanEndpoint(r.endpoint);
  const port = /:(\d+)$/.exec(address);
  if (ctx.nodeWidth < 145 && port) address = ":" + port[1];
  if (address === cardLabel(r)) address = "";
  return [first, address].filter(Boolean).join(" · ");
}

/** The card's tooltip: its name and, when the name is not the address, the address. */
export function cardTooltip(r: Resource, linkedNames?: readonly string[]): string {
  const parts = [r.name];
  const cleaned = cleanEndpoint(r.endpoint);
  if (r.endpoint !== "" && r.name !== cleaned) parts.push(addressWithoutSecrets(r.endpoint));
  if (linkedNames) {
    if (linkedNames.length > 0) parts.push("关联资源 " + linkedNames.join("、"));
    parts.push(r.projectIds.length === 1 ? "查看项目详情" : "选择要查看的项目");
  }
  return parts.filter(Boolean).join(" · ");
}

export interface CardRepository {
  link: RepositoryLink;
  url: string;
}

/** The repositories of a card that have a web address (of the given project only, when one is given). */
export function cardRepositories(r: Resource, links: readonly RepositoryLink[], projectId?: string): CardRepository[] {
  const out: CardRepository[] = [];
  for (const link of links) {
    if (link?.resourceId !== r.id || (projectId !== undefined && link.projectId !== projectId)) continue;
    const url = repositoryAddress(link.url).web;
    if (url) out.push({ link, url });
  }
  return out;
}

const short = (hash: unknown) => text(hash).slice(0, 7);

/** The branch a repository button shows: the working copy's branch, else the configured one, else the head. */
export function repositoryBranch(link: RepositoryLink): string {
  return text(link.headBranch) || text(link.branch) || short(link.head);
}

export function repositoryTooltip(link: RepositoryLink): string {
  const deployed = short(link.sha);
  return [text(link.name), repositoryBranch(link), short(link.head), deployed ? "已部署 " + deployed : ""].filter(Boolean).join(" · ");
}

/** A server frame's usage collector: the server's enabled host sample, else its own monitor. */
export function usageCollector(serverId: string, samples: readonly Collector[], server: Server | undefined): Collector | HealthCollector | undefined {
  return samples.find((s) => s?.enabled === true && s.type === "server" && text(s.config?.serverId) === serverId) ?? server?.monitor;
}

/** The number of disks the collector last saw. */
export function diskCount(collector: { lastData?: unknown } | undefined): number {
  const disks = (collector?.lastData as { disks?: unknown } | undefined)?.disks;
  return Array.isArray(disks) ? disks.length : 0;
}

/** How many cards there are and how many of them are not ok, for the map's text summary. */
export function mapSummary(statuses: readonly (string | null)[]): string {
  const notOk = statuses.filter((s) => s !== null && s !== "ok").length;
  return `共 ${statuses.length} 个资源，${notOk} 个状态不正常`;
}
