import { api } from "../../core/api";
import { isRecord } from "./read";

/** The name and description as typed; the description may be empty. */
export interface NewProject {
  name: string;
  description: string;
}

/** A creation the server answered without a usable project id. */
export const NO_ID_MESSAGE = "服务器没有返回项目 id，请刷新后在项目列表中查看";

/**
 * Creates the project and gives its id. An answer without a non-empty text id is a failure: the
 * page must not go to a project it cannot name.
 */
export async function createProject(input: NewProject): Promise<string> {
  const answer = await api.post<unknown>("/api/projects", { name: input.name, description: input.description });
  const id = isRecord(answer) ? answer.id : undefined;
  if (typeof id !== "string" || id === "") throw new Error(NO_ID_MESSAGE);
  return id;
}
