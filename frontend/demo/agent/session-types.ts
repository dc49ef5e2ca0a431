// The scripted Agent's sessions and items, in the shapes the server sends.

export interface DemoTool {
  callId: string;
  name: string;
  args: Record<string, unknown>;
  result: string;
  status: "running" | "done";
  isError: false;
}

export interface DemoQuestion {
  id: string;
  question: string;
  multi: boolean;
  options: { label: string; description: string }[];
}

export interface DemoAsk {
  requestId: string;
  title: string;
  kind: "ask";
  answered: boolean;
  answer: Record<string, string[]> | string;
  questions: DemoQuestion[];
}

export interface DemoLink {
  url: string;
  title: string;
  provider: string;
  instructions: string;
  relay: true;
  done: false;
}

export interface DemoItem {
  id: string;
  role: "user" | "assistant" | "thinking" | "tool" | "link" | "ask";
  text: string;
  at: string;
  tool?: DemoTool;
  link?: DemoLink;
  ask?: DemoAsk;
}

/** One reply script running on a session; an abort marks it stopped. */
export interface Run {
  stopped: boolean;
}

export interface DemoSession {
  id: string;
  projectId: string;
  title: string;
  busy: boolean;
  createdAt: string;
  updatedAt: string;
  items: DemoItem[];
  /** Absent until the onboarding has asked its question. */
  stage?: "ask";
  /** The onboarding question waiting for its answer, with the run it belongs to. */
  pending?: { requestId: string; run: Run };
  /** The scripts running now; busy ends when the last one does. */
  runs: Set<Run>;
}
