import { isRecord } from "../core/types/loose";
import { text } from "./desk";

// What the delivery tab takes from the project page: resources, servers and alerts by id.

export interface Named {
  id: string;
  name: string;
}

/** Records with an id, named by their name (else their id). */
export function namedList(value: unknown): Named[] {
  if (!Array.isArray(value)) return [];
  return value.filter(isRecord).flatMap((r) => {
    const id = text(r.id);
    return id === "" ? [] : [{ id, name: text(r.name) || id }];
  });
}

/** The shared server list when it has been read, else the project's own servers. */
export function serverChoices(shared: unknown, project: unknown): Named[] {
  return Array.isArray(shared) ? namedList(shared) : namedList(project);
}

export interface AlertState {
  id: string;
  status: string;
}

export function alertList(value: unknown): AlertState[] {
  if (!Array.isArray(value)) return [];
  return value.filter(isRecord).flatMap((r) => {
    const id = text(r.id);
    return id === "" ? [] : [{ id, status: text(r.status) }];
  });
}

/** The choices of a select, with the current value added when the list lacks it (so it is not lost). */
export function withCurrent(choices: readonly Named[], current: string): Named[] {
  return current === "" || choices.some((c) => c.id === current) ? [...choices] : [...choices, { id: current, name: current }];
}
