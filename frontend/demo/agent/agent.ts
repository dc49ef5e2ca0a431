import type { Loose } from "../../core/types/loose";
import type { Route } from "../router";
import type { DemoState } from "../state";
import { addItem, setBusy, Script, Stopped, type AgentIo } from "./runner";
import { sampleSessions } from "./samples";
import { followUp, reply } from "./scripts";
import type { DemoItem, DemoSession, Run } from "./session-types";
import { listSessions, readSession } from "./sessions";
import { titleFrom } from "./text-pieces";

// The scripted Agent: sessions in memory, and reply scripts on timers that publish on each
// session's stream. Busy belongs to the session but ends only with the last script running on it,
// so a second prompt's script is not cut short by the first one's end; the onboarding's question
// keeps its script (and so busy) alive until it is answered or the session is stopped.

export interface AgentDeps {
  state: DemoState;
  publish(path: string, event: { type: string; data: unknown }): void;
  /** Current time in milliseconds. */
  clock(): number;
  sleep?(ms: number): Promise<void>;
}

export const streamPathOf = (id: string) => "/api/agent/sessions/" + encodeURIComponent(id) + "/stream";

const text = (value: unknown) => (typeof value === "string" ? value : "");

export interface DemoAgent {
  sessions: DemoSession[];
  routes: Route[];
}

export function createDemoAgent(deps: AgentDeps): DemoAgent {
  const { state } = deps;
  const io: AgentIo = {
    publish: (session, type, data) => deps.publish(streamPathOf(session.id), { type, data: JSON.parse(JSON.stringify(data)) }),
    clock: deps.clock,
    sleep: deps.sleep ?? ((ms) => new Promise((resolve) => setTimeout(resolve, ms))),
    nextId: () => state.nextId(),
  };
  const sessions = sampleSessions(Math.floor(deps.clock() / 1000));
  const iso = () => new Date(deps.clock()).toISOString();

  const find = (id: string): DemoSession => {
    const found = sessions.find((s) => s.id === id);
    if (!found) throw new Error("会话不存在");
    return found;
  };

  /** Runs a script's body; its end clears busy unless another script still runs on the session. */
  const drive = (session: DemoSession, run: Run, body: (script: Script) => Promise<"done" | "waiting">): void => {
    const script = new Script(io, session, run);
    void (async () => {
      let outcome: "done" | "waiting" | "stopped" = "stopped";
      try {
        setBusy(io, session, true);
        outcome = await body(script);
      } catch (err) {
        if (!(err instanceof Stopped)) throw err;
      }
      if (outcome === "waiting" || run.stopped) return;
      session.runs.delete(run);
      if (session.runs.size === 0) setBusy(io, session, false);
    })();
  };

  const prompt = (session: DemoSession, body: Loose) => {
    const prompt = text(body.text);
    if (session.title === "") session.title = titleFrom(prompt);
    addItem(io, session, { id: io.nextId(), role: "user", text: prompt, at: iso() });
    const run: Run = { stopped: false };
    session.runs.add(run);
    // The reply starts once the prompt has been answered.
    queueMicrotask(() => {
      if (!run.stopped) drive(session, run, (script) => reply(script, state, prompt));
    });
    return { ok: true };
  };

  const answer = (session: DemoSession, body: Loose) => {
    const requestId = text(body.requestId);
    const item = session.items.find((i): i is DemoItem & { ask: NonNullable<DemoItem["ask"]> } => i.ask !== undefined && i.ask.requestId === requestId);
    if (item) addItem(io, session, { ...item, ask: { ...item.ask, answered: true, answer: (body.answer ?? {}) as Record<string, string[]> } });
    const pending = session.pending;
    if (pending && pending.requestId === requestId) {
      session.pending = undefined;
      drive(session, pending.run, async (script) => {
        await followUp(script, body.answer);
        return "done";
      });
    }
    return { ok: true };
  };

  /** Stops every script of the session at its next step; the question it waited on goes with it. */
  const abort = (session: DemoSession) => {
    for (const run of session.runs) run.stopped = true;
    session.runs.clear();
    session.pending = undefined;
    setBusy(io, session, false);
    return { ok: true };
  };

  const routes: Route[] = [
    { method: "GET", pattern: "api/agent/sessions", answer: (c) => listSessions(sessions, c.query) },
    {
      method: "POST",
      pattern: "api/agent/sessions",
      answer: (c) => {
        const session: DemoSession = {
          id: "ses_demo_" + state.nextId(),
          projectId: text(c.body.projectId),
          title: "",
          busy: false,
          createdAt: iso(),
          updatedAt: iso(),
          items: [],
          runs: new Set(),
        };
        sessions.push(session);
        return { ...readSession(session, {}).session };
      },
    },
    {
      pattern: "api/agent/sessions/:id/*",
      answer: (c) => {
        const session = find(c.params.id);
        const sub = c.segments.slice(4).join("/");
        if (sub === "") {
          if (c.method === "DELETE") {
            abort(session);
            sessions.splice(sessions.indexOf(session), 1);
            return { ok: true };
          }
          if (c.method === "PATCH") {
            session.title = text(c.body.title).trim();
            return { ok: true };
          }
          return readSession(session, c.query);
        }
        switch (sub) {
          case "prompt":
            return prompt(session, c.body);
          case "answer":
            return answer(session, c.body);
          case "relay":
            return { result: "HTTP 200 Successfully logged in." };
          case "abort":
            return abort(session);
          default:
            return { ok: true };
        }
      },
    },
  ];
  return { sessions, routes };
}
