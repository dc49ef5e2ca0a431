// The source document of a widget frame: policy, style, an empty root, the payload and the
// runtime, in that order. Everything the frame runs is in this one text; it fetches nothing.

import type { Payload } from "../../sandbox";
import { frameStyle } from "./frame-style";

/**
 * Nothing may be fetched, posted, framed or started as a worker; only inline script and style run.
 * Peer connections are not a policy matter in the engines the frame runs in (none knows a webrtc
 * directive; Chromium logs an error for one in every frame): the runtime's guards take them away.
 */
export const FRAME_POLICY =
  "default-src 'none'; script-src 'unsafe-inline' 'unsafe-eval'; style-src 'unsafe-inline'; connect-src 'none'; form-action 'none'; base-uri 'none'; frame-src 'none'; worker-src 'none'";

const escape = (c: string) => "\\u" + c.charCodeAt(0).toString(16).padStart(4, "0");

/** The frame's name by mode: the frame element's title, and its document's. */
export const frameTitle = (page: boolean | undefined): string => (page ? "自定义看板" : "自定义组件");
// The document's title as character references, computed once: the document stays ASCII.
const asciiMarkup = (text: string) => text.replace(/[\u0080-\uffff]/g, (c) => `&#x${c.charCodeAt(0).toString(16)};`);
const PAGE_TITLE = asciiMarkup(frameTitle(true));
const WIDGET_TITLE = asciiMarkup(frameTitle(false));

/**
 * The payload as JSON in which every "<" is an escape, so it can never end its script element;
 * every character beyond ASCII is an escape too (the same JSON), which keeps the whole document
 * ASCII: one character beyond it would make the frame decode and tokenize its 300 KB as two-byte text.
 */
export function serializePayload(payload: Payload): string {
  return JSON.stringify(payload).replace(/[<\u0080-\uffff]/g, escape);
}

/** The runtime's text with every closing script tag (any case) escaped; `<\/` reads as `</` in script. */
export function escapeScriptText(script: string): string {
  return script.replace(/<\/(script)/gi, "<\\/$1");
}

// Every frame carries the same runtime: it is escaped once, not once per frame.
let runtimeSeen = "";
let runtimeEscaped = "";
function escapedRuntime(runtime: string): string {
  if (runtime !== runtimeSeen) {
    runtimeSeen = runtime;
    runtimeEscaped = escapeScriptText(runtime);
  }
  return runtimeEscaped;
}

export function buildSourceDocument(payload: Payload, runtime: string): string {
  return (
    "<!doctype html>" +
    '<html lang="zh-CN"><head>' +
    `<meta http-equiv="Content-Security-Policy" content="${FRAME_POLICY}">` +
    '<meta http-equiv="x-dns-prefetch-control" content="off">' +
    // The same name as the frame element's title, for tools that read the frame's document alone.
    `<title>${payload.page ? PAGE_TITLE : WIDGET_TITLE}</title>` +
    `<style>${frameStyle(payload.theme.scheme)}</style>` +
    "</head><body>" +
    '<div id="root"></div>' +
    `<script type="application/json" id="payload">${serializePayload(payload)}</script>` +
    // On a line of its own the runtime starts at the same source position in every frame,
    // whatever the payload's length, so the engine can reuse its compiled code across frames.
    `\n<script>${escapedRuntime(runtime)}</script>` +
    "</body></html>"
  );
}
