import type { DemoItem, DemoSession, DemoTool, Run } from "./session-types";
import { pieces } from "./text-pieces";

// The building blocks a reply script is made of: items published on the session's stream, busy,
// streamed text and tool calls. A stopped run ends at its next step: the step throws `Stopped`,
// which the script's caller swallows.

export interface AgentIo {
  /** Publishes a stream event of a session. */
  publish(session: DemoSession, type: string, data: unknown): void;
  /** Current time in milliseconds. */
  clock(): number;
  sleep(ms: number): Promise<void>;
  nextId(): string;
}

export class Stopped extends Error {}

export const DELTA_SIZE = 6;
export const DELTA_MS = 70;

export function addItem(io: AgentIo, session: DemoSession, item: DemoItem): void {
  const at = session.items.findIndex((i) => i.id === item.id);
  if (at >= 0) session.items[at] = item;
  else session.items.push(item);
  session.updatedAt = new Date(io.clock()).toISOString();
  io.publish(session, "item", item);
}

export function setBusy(io: AgentIo, session: DemoSession, busy: boolean): void {
  session.busy = busy;
  io.publish(session, "status", { busy });
}

/** One script's view of its session. */
export class Script {
  constructor(
    readonly io: AgentIo,
    readonly session: DemoSession,
    readonly run: Run,
  ) {}

  check(): void {
    if (this.run.stopped) throw new Stopped();
  }

  async wait(ms: number): Promise<void> {
    await this.io.sleep(ms);
    this.check();
  }

  item(role: DemoItem["role"], text: string, extra: Partial<DemoItem> = {}, id = this.io.nextId()): DemoItem {
    return { id, role, text, at: new Date(this.io.clock()).toISOString(), ...extra };
  }

  add(item: DemoItem): void {
    addItem(this.io, this.session, item);
  }

  /**
   * An empty item, then the text as deltas of up to six characters every 70 ms, then the whole
   * item. The held copy grows with the deltas so a read meanwhile gets the text so far; a stop
   * mid-way closes the item with that text, so no delta comes after the stop.
   */
  async stream(text: string, role: DemoItem["role"] = "assistant"): Promise<void> {
    this.check();
    const item = this.item(role, "");
    this.add(item);
    for (const piece of pieces(text, DELTA_SIZE)) {
      await this.io.sleep(DELTA_MS);
      if (this.run.stopped) {
        this.add({ ...item });
        throw new Stopped();
      }
      item.text += piece.text;
      this.io.publish(this.session, "delta", { id: item.id, text: piece.text, offset: piece.offset });
    }
    this.add({ ...item, text });
  }

  /** A tool call: running, then after the wait done with its result (a call under way finishes). */
  async tool(name: string, args: Record<string, unknown>, result: string, ms = 700, progress?: string): Promise<void> {
    this.check();
    const id = this.io.nextId();
    const tool = (status: DemoTool["status"], out: string): DemoTool => ({ callId: id, name, args, result: out, status, isError: false });
    const running = this.item("tool", "", { tool: tool("running", "") }, id);
    this.add(running);
    if (progress !== undefined) this.io.publish(this.session, "tool_progress", { id, text: progress });
    await this.io.sleep(ms);
    this.add({ ...running, tool: tool("done", result) });
  }

  /** A tool shown already finished. */
  done(name: string, args: Record<string, unknown>, result: string): void {
    this.check();
    const id = this.io.nextId();
    this.add(this.item("tool", "", { tool: { callId: id, name, args, result, status: "done", isError: false } }, id));
  }
}
