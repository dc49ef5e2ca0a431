import { textOf } from "../../core/format";
import { isRecord as isObject } from "../../core/types/loose";

// The answer of POST /api/servers/{id}/discover as the dialog draws it. The demo answers a bare
// acknowledgement; a real server sends facts, containers, a Docker note and disk lines. Whatever
// is missing or malformed is left out.

export interface DiscoveredContainer {
  name: string;
  image: string;
  state: string;
  status: string;
  ports: string;
}

export interface Discovery {
  facts: [string, string][];
  containers: DiscoveredContainer[];
  dockerNote: string;
  disks: string[];
}

const portsText = (value: unknown) => (Array.isArray(value) ? value.map(textOf).filter(Boolean).join(", ") : textOf(value));

function linesOf(value: unknown): string[] {
  if (typeof value === "string") return value.split("\n").filter((line) => line.trim() !== "");
  return Array.isArray(value) ? value.map(textOf).filter((line) => line !== "") : [];
}

export function readDiscovery(answer: unknown): Discovery {
  const body = isObject(answer) ? answer : {};
  const facts = isObject(body.facts)
    ? Object.entries(body.facts)
        .map(([key, value]): [string, string] => [key, textOf(value)])
        .filter(([, value]) => value !== "")
    : [];
  const containers = Array.isArray(body.containers)
    ? body.containers.filter(isObject).map((c) => ({
        name: textOf(c.name),
        image: textOf(c.image),
        state: textOf(c.state),
        status: textOf(c.status),
        ports: portsText(c.ports),
      }))
    : [];
  return { facts, containers, dockerNote: typeof body.dockerNote === "string" ? body.dockerNote : "", disks: linesOf(body.disks) };
}
