// The tool steps and interactive cards of the transcript.
import "./cards.css";
export { AuthCard } from "./AuthCard";
export { CardPostContext, type CardPost } from "./card-post";
export { FormCard } from "./FormCard";
export { QuestionCard } from "./QuestionCard";
export { StepGroup } from "./StepGroup";
