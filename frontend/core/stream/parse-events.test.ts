import { describe, expect, it } from "vitest";
import { parseEvents } from "./parse-events";

const ev = (n: number) => ({ type: "metrics", data: { n } });
const line = (n: number) => `data: ${JSON.stringify(ev(n))}`;

describe("parseEvents", () => {
  it.each<[string, string[], unknown[]]>([
    ["one whole event", [`${line(1)}\n\n`], [ev(1)]],
    ["an event split over two reads", [line(1).slice(0, 9), `${line(1).slice(9)}\n\n`], [ev(1)]],
    ["a blank line split between two reads", [`${line(1)}\n`, `\n${line(2)}\n\n`], [ev(1), ev(2)]],
    ["many events in one read", [`${line(1)}\n\n${line(2)}\n\n${line(3)}\n\n`], [ev(1), ev(2), ev(3)]],
    ["CR LF line ends", [`${line(1)}\r\n\r\n${line(2)}\r\n\r\n`], [ev(1), ev(2)]],
    ["a CR LF pair split between reads", [`${line(1)}\r`, `\n\r`, `\n`], [ev(1)]],
    ["a lone CR is not a line end", [`${line(1)}\r\r${line(2)}\n\n`], []],
    ['"data:" without the space', [`data:${JSON.stringify(ev(1))}\n\n`], []],
    ["a comment block", [`: keep-alive\n\n${line(2)}\n\n`], [ev(2)]],
    ["a keep-alive of blank lines", ["\n\n\n\n", `${line(1)}\n\n`], [ev(1)]],
    ["other fields around the data line", [`event: x\nid: 7\n${line(1)}\nretry: 5\n\n`], [ev(1)]],
    ["only the first data line counts", [`${line(1)}\n${line(2)}\n\n`], [ev(1)]],
    ["a block of other fields alone", ["event: ping\nid: 3\n\n", `${line(4)}\n\n`], [ev(4)]],
    ["invalid JSON is skipped", [`data: {"type":\n\n${line(2)}\n\n`], [ev(2)]],
    ["JSON that is not an object is skipped", ["data: null\n\ndata: 42\n\ndata: [1]\n\n", `${line(3)}\n\n`], [ev(3)]],
    ["an unfinished block at the end is dropped", [`${line(1)}\n\n${line(2)}\n`], [ev(1)]],
    ["a data line not at the block's start", [`: note\n${line(5)}\n\n`], [ev(5)]],
  ])("%s", (_name, chunks, expected) => {
    expect(parseEvents(chunks)).toEqual(expected);
  });

  it("gives the same events whatever the read boundaries", () => {
    const stream = `: hello\n\n${line(1)}\r\n\r\n${line(2)}\n\nevent: a\n${line(3)}\n${line(9)}\n\n`;
    const whole = parseEvents([stream]);
    expect(whole).toEqual([ev(1), ev(2), ev(3)]);
    for (let size = 1; size <= 7; size++) {
      const chunks: string[] = [];
      for (let i = 0; i < stream.length; i += size) chunks.push(stream.slice(i, i + size));
      expect(parseEvents(chunks)).toEqual(whole);
    }
  });

  it("decodes multi-byte characters split across chunks with a streaming decoder", () => {
    const bytes = new TextEncoder().encode(`data: {"type":"alert","data":{"title":"磁盘告警 🔥"}}\n\n`);
    const decoder = new TextDecoder("utf-8");
    // cut inside every multi-byte sequence: one byte per read
    const chunks = Array.from(bytes, (b) => decoder.decode(Uint8Array.of(b), { stream: true }));
    expect(parseEvents(chunks)).toEqual([{ type: "alert", data: { title: "磁盘告警 🔥" } }]);
  });

  it("keeps parsing after a listener throws", async () => {
    const { EventParser } = await import("./parse-events");
    const seen: unknown[] = [];
    const errors: unknown[] = [];
    const onError = (err: unknown) => errors.push(err);
    process.on("uncaughtException", onError);
    const parser = new EventParser((event) => {
      seen.push(event);
      if (seen.length === 1) throw new Error("listener failed");
    });
    parser.push(`${line(1)}\n\n${line(2)}\n\n`);
    await new Promise((resolve) => setTimeout(resolve, 0));
    process.off("uncaughtException", onError);
    expect(seen).toEqual([ev(1), ev(2)]);
    expect(errors).toHaveLength(1);
  });

  it("finds every well-framed event between blocks of random bytes", () => {
    let state = 7;
    const draw = () => (state = (state * 16807) % 2147483647) % 256;
    const decoder = new TextDecoder("utf-8");
    const chunks: string[] = [];
    const expected: unknown[] = [];
    for (let i = 0; i < 200; i++) {
      const junk = Uint8Array.from({ length: 1 + (draw() % 300) }, draw); // invalid UTF-8, stray CR, "data:" …
      chunks.push(decoder.decode(junk, { stream: true }));
      chunks.push(decoder.decode(new TextEncoder().encode(`\n\n${line(i)}\n\n`), { stream: true }));
      expected.push(ev(i));
    }
    const found = parseEvents(chunks);
    // junk may itself frame a valid event only by chance; every real one must be there, in order
    expect(found.filter((e) => JSON.stringify(e).startsWith('{"type":"metrics","data":{"n":'))).toEqual(expected);
  });
});
