/**
 * A project's collectors tab. Props: `project`, the project answer (GET /api/projects/{id}), of
 * which it reads `collectors`; `projectId`; `onAgent`, which switches to the Agent tab. Rows change
 * a collector's period and switch (PATCH /api/collectors/{id}), run it (POST …/run) and delete it
 * after asking; the custom data source dialog posts /api/projects/{id}/sources after the user
 * agrees to run the script on the server.
 */
export { CollectorsTab, type CollectorsTabProps } from "./CollectorsTab";
