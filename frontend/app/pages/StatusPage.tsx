import { TaskBoard } from "../../projects/tasks";
import { StatusBoard } from "../../widgets/status-board";

/** The public status board of one share token, with the task board for its business log. */
export default function StatusPage({ token }: { token: string }) {
  return <StatusBoard token={token} TaskList={TaskBoard} />;
}
