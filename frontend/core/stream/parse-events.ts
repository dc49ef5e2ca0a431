/** One decoded stream event: the JSON object of an event block's data line. */
export type StreamMessage = Record<string, unknown>;

const LF = 10;

function reportLater(err: unknown): void {
  // A failing listener must not break the parse of the events after it; the error still surfaces.
  queueMicrotask(() => {
    throw err;
  });
}

/**
 * Incremental parser of Server-Sent Events framing reduced to single-line data fields.
 *
 * Text is pushed as it is decoded. CR LF is folded to LF (also when the pair is split between two
 * pushes), blocks end at a blank line, and of each block only the first line starting with
 * "data: " counts; its rest must be a JSON object, anything else is skipped silently.
 *
 * Work is linear in the input: an unfinished block is kept as a list of pieces and only joined
 * once its end has arrived, and each push is searched only from where the previous one ended.
 */
export class EventParser {
  private pieces: string[] = [];
  private pendingLength = 0;
  private pendingEndsWithLF = false;
  private heldCR = false;

  constructor(private readonly onEvent: (event: StreamMessage) => void) {}

  push(chunk: string): void {
    if (this.heldCR) {
      chunk = "\r" + chunk;
      this.heldCR = false;
    }
    if (chunk.charCodeAt(chunk.length - 1) === 13) {
      chunk = chunk.slice(0, -1); // may be the first half of a CR LF pair
      this.heldCR = true;
    }
    if (chunk.includes("\r\n")) chunk = chunk.replace(/\r\n/g, "\n");
    if (chunk === "") return;

    const joinsBlank = this.pendingEndsWithLF && chunk.charCodeAt(0) === LF;
    if (!joinsBlank && !chunk.includes("\n\n")) {
      this.pieces.push(chunk);
      this.pendingLength += chunk.length;
      this.pendingEndsWithLF = chunk.charCodeAt(chunk.length - 1) === LF;
      return;
    }

    const searchFrom = Math.max(0, this.pendingLength - 1);
    const text = this.pieces.length === 0 ? chunk : this.pieces.join("") + chunk;
    this.pieces = [];
    this.pendingLength = 0;
    this.pendingEndsWithLF = false;

    let start = 0;
    let cut = text.indexOf("\n\n", searchFrom);
    // Position of the next "\ndata: " found so far (Infinity: none left), reused by the blocks
    // before it, so blocks without a data line do not rescan the text ahead.
    let nextData = -1;
    while (cut >= 0) {
      let line = -1;
      if (text.startsWith("data: ", start)) {
        line = start;
      } else {
        if (nextData < start) {
          const found = text.indexOf("\ndata: ", start);
          nextData = found < 0 ? Infinity : found;
        }
        if (nextData < cut) line = nextData + 1;
      }
      if (line >= 0) this.emit(text, line + 6, text.indexOf("\n", line));
      start = cut + 2;
      cut = text.indexOf("\n\n", start);
    }

    if (start < text.length) {
      const rest = text.slice(start);
      this.pieces.push(rest);
      this.pendingLength = rest.length;
      this.pendingEndsWithLF = rest.charCodeAt(rest.length - 1) === LF;
    }
  }

  private emit(text: string, from: number, to: number): void {
    let value: unknown;
    try {
      value = JSON.parse(text.slice(from, to));
    } catch {
      return;
    }
    if (typeof value !== "object" || value === null || Array.isArray(value)) return;
    try {
      this.onEvent(value as StreamMessage);
    } catch (err) {
      reportLater(err);
    }
  }
}

/** Parses a whole sequence of chunks at once; a block left unfinished at the end is dropped. */
export function parseEvents(chunks: Iterable<string>): StreamMessage[] {
  const events: StreamMessage[] = [];
  const parser = new EventParser((event) => events.push(event));
  for (const chunk of chunks) parser.push(chunk);
  return events;
}
