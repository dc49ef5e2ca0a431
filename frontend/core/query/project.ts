import { queryOptions, useQuery } from "@tanstack/react-query";
import { api } from "../api/request";
import { field, type ProjectAnswer } from "./answers";

export const projectKey = (id: string, range: string) => ["project", id, range] as const;

export function getProject(id: string, range: string, signal?: AbortSignal): Promise<ProjectAnswer> {
  return api.get<ProjectAnswer>(`/api/projects/${encodeURIComponent(id)}?range=${encodeURIComponent(range)}`, signal);
}

/** The previous answer may stand in while another range loads, never for another project. */
export function projectPlaceholder(id: string, previous: ProjectAnswer | undefined): ProjectAnswer | undefined {
  return previous !== undefined && field(previous, "summary", "project", "id") === id ? previous : undefined;
}

export function projectQueryOptions(id: string, range: string) {
  return queryOptions<ProjectAnswer, Error, ProjectAnswer, ReturnType<typeof projectKey>>({
    queryKey: projectKey(id, range),
    queryFn: ({ signal }) => getProject(id, range, signal),
    refetchInterval: 60_000,
    enabled: id !== "",
    placeholderData: (previous) => projectPlaceholder(id, previous),
  });
}

/** The project's detail for a range key (see `rangeFromSearch`); idle without an id. */
export function useProject(id: string | null | undefined, range: string) {
  return useQuery(projectQueryOptions(id ?? "", range));
}
