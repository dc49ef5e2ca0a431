import { queryOptions, useQuery } from "@tanstack/react-query";
import { api } from "../api/request";
import type { TasksAnswer } from "./answers";

export const tasksKey = (project: string) => ["tasks", project] as const;

export function getTasks(project: string): Promise<TasksAnswer> {
  return api.get<TasksAnswer>(`/api/tasks?project=${encodeURIComponent(project)}&limit=200`);
}

export function tasksQueryOptions(project: string) {
  return queryOptions({
    queryKey: tasksKey(project),
    queryFn: () => getTasks(project),
  });
}

export function useTasks(project: string) {
  return useQuery(tasksQueryOptions(project));
}
