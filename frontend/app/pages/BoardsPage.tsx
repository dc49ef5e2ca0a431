import { BoardsPage } from "../../widgets/boards";

export default BoardsPage;
